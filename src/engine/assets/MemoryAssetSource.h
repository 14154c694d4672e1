#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetSource.h"

namespace engine {

/// Assets held in memory under their names: the test double of AssetSource. A name not put is
/// missing, with the message a missing file gives.
class MemoryAssetSource : public AssetSource {
 public:
  void Put(std::string name, std::string bytes) { assets_[std::move(name)] = std::move(bytes); }

  AssetBytes Read(std::string_view name) const override {
    AssetBytes out;
    out.where = "memory:" + std::string(name);
    ++reads_[std::string(name)];
    if (auto it = assets_.find(std::string(name)); it != assets_.end()) {
      out.bytes = it->second;
    } else {
      out.problem = "No such file or directory";
    }
    return out;
  }

  /// How often name was asked for.
  int Reads(const std::string& name) const {
    auto it = reads_.find(name);
    return it == reads_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> assets_;
  mutable std::map<std::string, int, std::less<>> reads_;
};

}  // namespace engine
