#include "app/assets/SdlAssetSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetSource.h"

namespace fs = std::filesystem;

namespace {

struct AssetDir {
  fs::path root = fs::temp_directory_path() /
                  ("busroute_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  AssetDir() {
    fs::create_directories(root / "levels");
    fs::create_directories(root / "fonts.d");
  }
  ~AssetDir() { fs::remove_all(root); }
  void Write(const fs::path& relative, const std::string& bytes) const {
    std::ofstream(root / relative, std::ios::binary) << bytes;
  }
};

}  // namespace

// SDL's file streams (the game's source, which reads inside an Android package too) and plain files
// (tests and tools) keep one contract: whole files by a name under the root, absolute names as
// given, and a missing or unreadable asset named with the reason.
TEST(SdlAssetSource, ReadsWholeAssetsAndNamesTheOnesItCannotRead) {
  const AssetDir dir;
  std::string big(100000, 'x');
  big[10] = '\0';  // bytes, not text: a font or a picture
  big.back() = 'z';
  dir.Write("levels/big.bin", big);
  dir.Write("menu.json", "{}");
  const fs::path outside = dir.root / "outside.txt";
  std::ofstream(outside) << "outside";

  fs::path root = dir.root;
  const auto rootNow = [&root] { return root; };
  const std::unique_ptr<engine::AssetSource> sources[] = {std::make_unique<app::SdlAssetSource>(rootNow),
                                                          std::make_unique<engine::FileAssetSource>(rootNow)};
  for (const auto& source : sources) {
    SCOPED_TRACE(source.get() == sources[0].get() ? "SDL" : "plain files");
    const engine::AssetBytes bin = source->Read("levels/big.bin");
    ASSERT_TRUE(bin.ok()) << bin.Error();
    EXPECT_EQ(bin.bytes, big);
    EXPECT_EQ(bin.where, (dir.root / "levels/big.bin").string());

    const engine::AssetBytes absolute = source->Read(outside.string());
    ASSERT_TRUE(absolute.ok()) << absolute.Error();
    EXPECT_EQ(absolute.bytes, "outside");

    const engine::AssetBytes missing = source->Read("levels/none.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.bytes.empty());
    EXPECT_EQ(missing.Error(),
              (dir.root / "levels/none.json").string() + ": cannot be read (No such file or directory)");

    const engine::AssetBytes folder = source->Read("fonts.d");
    EXPECT_FALSE(folder.ok()) << "a directory is not an empty asset";
    EXPECT_TRUE(folder.bytes.empty());

    // The root is asked at every read (it follows BUSROUTE_ASSET_DIR in the game).
    root = dir.root / "levels";
    EXPECT_TRUE(source->Read("big.bin").ok());
    EXPECT_FALSE(source->Read("menu.json").ok());
    root = dir.root;
  }
}

TEST(SdlAssetSource, TheGameReadsFromTheAssetDirectory) {
  const engine::AssetBytes menu = app::SdlAssetSource::Game().Read("menu.json");
  ASSERT_TRUE(menu.ok()) << menu.Error();
  EXPECT_NE(menu.bytes.find("moreGamesLink"), std::string::npos);
}
