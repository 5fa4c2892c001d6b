// A texture registered with the GUI: a figure's pixels or a font atlas, freed with its last handle.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "imgui.h"

namespace vorlan {

class GuiTexture {
 public:
  GuiTexture(ImTextureID id, uint32_t width, uint32_t height, std::function<void(ImTextureID)> release)
      : id_(id), width_(width), height_(height), release_(std::move(release)) {}
  GuiTexture(const GuiTexture&) = delete;
  GuiTexture& operator=(const GuiTexture&) = delete;
  ~GuiTexture() {
    if (release_) release_(id_);
  }
  ImTextureID id() const { return id_; }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }

 private:
  ImTextureID id_;
  uint32_t width_;
  uint32_t height_;
  std::function<void(ImTextureID)> release_;
};

}  // namespace vorlan
