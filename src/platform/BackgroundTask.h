#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

/// Runs work on threads of its own and waits for all of them when asked or when destroyed. Hold it
/// as the last member of its owner, so the work is over before the owner's other members go.
class BackgroundTask {
 public:
  BackgroundTask() = default;
  ~BackgroundTask() { Wait(); }
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  /// Starts work on a new thread.
  void Run(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    threads_.emplace_back(std::move(work));
  }
  /// Blocks until every piece of work started so far has ended. Not to be called from the work.
  void Wait() {
    std::vector<std::thread> threads;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      threads.swap(threads_);
    }
    for (auto& t : threads) t.join();
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace platform
