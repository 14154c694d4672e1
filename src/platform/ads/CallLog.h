#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// What a scripted test double was asked to do, in order: the operation's name and its argument
/// as text (an ad id, a unit id, a placement...).
class CallLog {
 public:
  struct Call {
    std::string op;
    std::string arg;
    bool operator==(const Call&) const = default;
  };

  void Add(std::string op, std::string arg = {}) { calls_.push_back({std::move(op), std::move(arg)}); }
  const std::vector<Call>& Calls() const { return calls_; }
  /// Calls of op (with that argument, when one is given).
  int Count(std::string_view op) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
  }
  int Count(std::string_view op, std::string_view arg) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& c) { return c.op == op && c.arg == arg; }));
  }
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace platform
