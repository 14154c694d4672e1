#pragma once

#include <string>
#include <vector>

namespace platform {

/// What a display ad load asks for. The game always sends an empty request: no keywords, no test
/// devices, no extras; the fields exist so a real network could be given them.
struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::string> testDevices;
};

}  // namespace platform
