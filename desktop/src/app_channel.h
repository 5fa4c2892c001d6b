// An unbounded multi-producer, single-consumer first-in-first-out channel: worker threads send,
// the UI thread receives without ever blocking. A send to a channel whose receiver is gone drops
// the value; a receive reports Disconnected once every sender is gone and the queue is empty.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace vorlan {

template <class T>
struct ChannelState {
  std::mutex lock;
  std::deque<T> queue;
  size_t senders = 0;
  bool receiver_alive = true;
};

template <class T>
class Sender {
 public:
  explicit Sender(std::shared_ptr<ChannelState<T>> state) : state_(std::move(state)) { add(); }
  Sender(const Sender& other) : state_(other.state_) { add(); }
  Sender(Sender&& other) noexcept : state_(std::move(other.state_)) {}
  Sender& operator=(Sender other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~Sender() {
    if (!state_) return;
    std::lock_guard<std::mutex> held(state_->lock);
    --state_->senders;
  }

  // False when the receiver is gone; the value is dropped then.
  bool send(T value) const {
    std::lock_guard<std::mutex> held(state_->lock);
    if (!state_->receiver_alive) return false;
    state_->queue.push_back(std::move(value));
    return true;
  }

 private:
  void add() {
    std::lock_guard<std::mutex> held(state_->lock);
    ++state_->senders;
  }
  std::shared_ptr<ChannelState<T>> state_;
};

enum class RecvStatus { Received, Empty, Disconnected };

template <class T>
struct TryRecv {
  RecvStatus status = RecvStatus::Empty;
  std::optional<T> value;  // present exactly when Received
};

template <class T>
class Receiver {
 public:
  explicit Receiver(std::shared_ptr<ChannelState<T>> state) : state_(std::move(state)) {}
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&&) noexcept = default;
  ~Receiver() {
    if (!state_) return;
    std::deque<T> dropped;  // freed outside the lock
    std::lock_guard<std::mutex> held(state_->lock);
    state_->receiver_alive = false;
    dropped.swap(state_->queue);
  }

  // Never blocks.
  TryRecv<T> try_recv() {
    std::lock_guard<std::mutex> held(state_->lock);
    if (!state_->queue.empty()) {
      TryRecv<T> r{RecvStatus::Received, std::move(state_->queue.front())};
      state_->queue.pop_front();
      return r;
    }
    return {state_->senders == 0 ? RecvStatus::Disconnected : RecvStatus::Empty, std::nullopt};
  }

 private:
  std::shared_ptr<ChannelState<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
  auto state = std::make_shared<ChannelState<T>>();
  return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace vorlan
