// Shared by the application tests: a Dear ImGui context without a window, with the fonts baked
// once for the whole test program, the keys numbered as the GLFW backend numbers them, textures
// that only count, and frames driven with simulated keys.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app.h"
#include "app_ui.h"

namespace vorlan::app_test {

// GLFW's key codes, which index the key array.
inline constexpr int kEnter = 257;
inline constexpr int kKeypadEnter = 335;
inline constexpr int kEscape = 256;
inline constexpr int kTab = 258;
inline constexpr int kBackspace = 259;
inline constexpr int kUp = 265;
inline constexpr int kDown = 264;
inline constexpr int kLeft = 263;
inline constexpr int kRight = 262;
inline constexpr int kK = 'K';

inline void map_keys(ImGuiIO& io) {
  io.KeyMap[ImGuiKey_Tab] = kTab;
  io.KeyMap[ImGuiKey_LeftArrow] = kLeft;
  io.KeyMap[ImGuiKey_RightArrow] = kRight;
  io.KeyMap[ImGuiKey_UpArrow] = kUp;
  io.KeyMap[ImGuiKey_DownArrow] = kDown;
  io.KeyMap[ImGuiKey_Backspace] = kBackspace;
  io.KeyMap[ImGuiKey_Enter] = kEnter;
  io.KeyMap[ImGuiKey_Escape] = kEscape;
  io.KeyMap[ImGuiKey_KeyPadEnter] = kKeypadEnter;
  for (auto [key, letter] : {std::pair{ImGuiKey_A, 'A'}, std::pair{ImGuiKey_C, 'C'}, std::pair{ImGuiKey_V, 'V'},
                             std::pair{ImGuiKey_X, 'X'}, std::pair{ImGuiKey_Y, 'Y'}, std::pair{ImGuiKey_Z, 'Z'}})
    io.KeyMap[key] = letter;
}

// The fonts of the whole test program, which every test context draws with.
inline const std::shared_ptr<Fonts>& shared_fonts() {
  static const std::shared_ptr<Fonts>* shared = new std::shared_ptr<Fonts>(std::make_shared<Fonts>());
  return *shared;
}

// Starts workers as the program does and counts the ones still running, so that a test can end
// only after its workers have.
struct WorkerCounter {
  std::shared_ptr<std::atomic<int>> running = std::make_shared<std::atomic<int>>(0);

  std::function<bool(std::function<void()>)> spawner() const {
    return [n = running](std::function<void()> body) {
      ++*n;
      bool started = spawn_detached([n, body = std::move(body)] {
        body();
        --*n;
      });
      if (!started) --*n;
      return started;
    };
  }
  void wait() const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (*running > 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
};

struct Keys {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

class HeadlessApp : public testing::Test {
 protected:
  void SetUp() override {
    ctx_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(1320.0f, 860.0f);
    io.DeltaTime = 1.0f / 60.0f;
    io.ClipboardUserData = &clipboard_;
    io.SetClipboardTextFn = [](void* user, const char* text) { *static_cast<std::string*>(user) = text; };
    io.GetClipboardTextFn = [](void* user) { return static_cast<std::string*>(user)->c_str(); };
    map_keys(io);
    ui_.fonts = shared_fonts();
    install_fonts(ui_);
    ui_.spawn_worker = workers_.spawner();
    ui_.request_repaint = std::make_shared<const std::function<void()>>([] {});
    textures_alive_ = std::make_shared<int>(0);
    ui_.make_texture = [alive = textures_alive_, made = &textures_made_](const std::string& name,
                                                                           const FigureImage& image) {
      ++*made;
      ++*alive;
      last_texture_name() = name;
      return std::make_shared<GuiTexture>(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(*made)), image.width,
                                          image.height, [alive](ImTextureID) { --*alive; });
    };
  }
  void TearDown() override {
    workers_.wait();
    ImGui::DestroyContext(ctx_);
  }

  static std::string& last_texture_name() {
    static std::string name;
    return name;
  }

  // One frame of the application with the given keys pressed in it; when keys were pressed, a
  // second frame follows in which they are up again.
  void frame(AppState& state, std::initializer_list<int> pressed = {}, Keys mods = {}, const char* typed = nullptr) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = mods.ctrl;
    io.KeyShift = mods.shift;
    io.KeyAlt = mods.alt;
    for (int k : pressed) io.KeysDown[k] = true;
    if (typed != nullptr) io.AddInputCharactersUTF8(typed);
    ImGui::NewFrame();
    update_frame(state, ui_);
    ImGui::Render();
    for (int k : pressed) io.KeysDown[k] = false;
    io.KeyCtrl = io.KeyShift = io.KeyAlt = false;
    if (pressed.size() > 0) frame(state);
  }

  // Frames until the condition holds or ten seconds have gone by; workers answer in between.
  bool frames_until(AppState& state, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      frame(state);
    }
    return true;
  }

  AppState make_state(std::optional<std::string> open = std::nullopt, std::optional<std::string> theme = "light",
                      std::optional<std::string> ask = std::nullopt, bool system_dark = false) {
    return create_app_with_system_theme(ui_, std::move(open), std::move(theme), std::move(ask), system_dark);
  }

  ImGuiContext* ctx_ = nullptr;
  UiContext ui_;
  std::string clipboard_;
  int textures_made_ = 0;
  std::shared_ptr<int> textures_alive_;
  WorkerCounter workers_;
};

}  // namespace vorlan::app_test
