/*
 * Checks how the directory for saved data is chosen, created and reported. The choice depends on a
 * flag, on environment variables and on an optional provider of a device folder, and Path, From
 * and Note tell what was chosen. Since the environment belongs to the whole process, the tests
 * change it only through guards that restore it at the end of their scope. Making the directory is
 * a separate step, Create, which fills in a message when it fails.
 */
#include "platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/TempDir.h"

using platform::DataDirectory;
namespace fs = std::filesystem;

namespace {

// Sets or unsets one environment variable for the life of the guard, then puts the old value back.
class EnvironmentGuard {
 public:
  // std::nullopt unsets the variable, while an empty string sets it to empty; the table below
  // needs both. Only the pointer to the name is kept, so the name must outlive the guard, as
  // literals and constants do.
  EnvironmentGuard(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied into a string because the setenv or unsetenv below may invalidate
    // the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Nested guards on one variable must end in reverse order, as block scope ensures; otherwise an
  // outdated value would be put back last.
  ~EnvironmentGuard() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps over a value set in the meantime.
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectory, FlagBeatsEnvironmentBeatsXdgBeatsHome) {
  struct Case {
    const char* what;
    std::string flag;
    std::optional<std::string> env;
    std::optional<std::string> xdg;
    DataDirectory::Source source;
    std::string expected;
  };
  // A flag or environment path is used as given, while the XDG and home defaults get a subfolder:
  // "/env" stays "/env", but "/xdg" becomes "/xdg/busroute". A relative flag is resolved against
  // the current directory, whereas a relative XDG path is skipped and the choice falls through to
  // HOME.
  const Case cases[] = {
      {"all set", "/flag", "/env", "/xdg", DataDirectory::Source::kExplicit, "/flag"},
      {"env and xdg", "", "/env", "/xdg", DataDirectory::Source::kEnvironment, "/env"},
      {"empty env is unset", "", "", "/xdg", DataDirectory::Source::kXdgDataHome, "/xdg/busroute"},
      {"xdg only", "", std::nullopt, "/xdg", DataDirectory::Source::kXdgDataHome, "/xdg/busroute"},
      {"relative xdg is ignored", "", std::nullopt, "rel", DataDirectory::Source::kHome,
       "/home/player/.local/share/busroute"},
      {"nothing set", "", std::nullopt, std::nullopt, DataDirectory::Source::kHome,
       "/home/player/.local/share/busroute"},
      {"relative flag made absolute", "saves", "/env", std::nullopt, DataDirectory::Source::kExplicit,
       (fs::current_path() / "saves").string()},
  };
  // HOME is fixed for all rows, so the fallback path does not depend on who runs the test.
  EnvironmentGuard home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnvironmentGuard env(DataDirectory::kEnvironmentVariable, c.env);
    EnvironmentGuard xdg("XDG_DATA_HOME", c.xdg);
    DataDirectory dir(c.flag);
    EXPECT_EQ(dir.Path(), fs::path(c.expected));
    EXPECT_EQ(dir.From(), c.source);
    EXPECT_EQ(dir.PreferencesFile(), fs::path(c.expected) / "preferences.db");
  }
}

TEST(DataDirectory, CreatesNestedDirectoryOrSaysWhyNot) {
  TempDir temp;
  DataDirectory nested(temp / "a/b/busroute");
  EXPECT_TRUE(nested.Create());
  EXPECT_TRUE(fs::is_directory(temp / "a/b/busroute"));
  EXPECT_TRUE(nested.Create()) << "an existing directory is fine";

  // A regular file stands where the directory should be, so Create fails whatever rights the user
  // running the test has.
  WriteFileBytes(temp / "file", "x");
  DataDirectory blocked(temp / "file");
  std::string message;
  EXPECT_FALSE(blocked.Create(&message));
  EXPECT_NE(message.find((temp / "file").string()), std::string::npos) << message;
}

}  // namespace

namespace {

TEST(DataDirectory, APathThatCannotBeCheckedIsNotCalledMissing) {
  TempDir temp;
  // One path component of 300 characters is over the usual limit of 255, so even asking whether
  // the path exists returns an error. The message must pass that error on instead of treating the
  // directory as absent.
  const fs::path tooLong = temp / std::string(300, 'd') / "busroute";
  DataDirectory dir(tooLong);
  std::string message;
  EXPECT_FALSE(dir.Create(&message));
  EXPECT_EQ(message, "Data directory " + tooLong.string() + " cannot be checked: File name too long");
}

}  // namespace

namespace {

// The device folder (the front end's SDL_GetPrefPath) is the default once no directory is given;
// an earlier desktop save in the old default is kept until the device folder holds one.
TEST(DataDirectory, ThePreferencePathIsTheDefaultButAnEarlierSaveIsKept) {
  TempDir temp;
  const fs::path device = temp / "device/BusRouteGames/BusRoute";
  const fs::path home = temp / "home";
  const fs::path earlier = home / ".local/share/busroute";
  int asked = 0;
  // Counts its calls so that the end of the test can show it is not consulted when a directory is
  // named.
  const DataDirectory::PrefPathProvider provider = [&] {
    ++asked;
    return device;
  };
  // With HOME inside the temporary directory and the other two variables unset, the old default is
  // exactly the path in earlier, and real saves on the machine cannot affect the result.
  EnvironmentGuard homeGuard("HOME", home.string());
  EnvironmentGuard xdg("XDG_DATA_HOME", std::nullopt);
  EnvironmentGuard unsetEnv(DataDirectory::kEnvironmentVariable, std::nullopt);

  struct Case {
    const char* what;
    bool earlierSave, deviceSave;
    fs::path expected;
    DataDirectory::Source source;
  };
  const Case cases[] = {
      {"a new player", false, false, device, DataDirectory::Source::kPrefPath},
      {"an earlier save only: kept where it is", true, false, earlier, DataDirectory::Source::kHome},
      {"both: the device folder's", true, true, device, DataDirectory::Source::kPrefPath},
      {"the device folder's only", false, true, device, DataDirectory::Source::kPrefPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both trees are rebuilt for each row, or a preferences file left by one row would decide the
    // next.
    fs::remove_all(temp / "device");
    fs::remove_all(home);
    // Both folders exist in every row, so the choice must turn on preferences.db and not on the
    // folder alone.
    fs::create_directories(device);
    fs::create_directories(earlier);
    if (c.earlierSave) WriteFileBytes(earlier / "preferences.db", "earlier");
    if (c.deviceSave) WriteFileBytes(device / "preferences.db", "device");
    const DataDirectory dir({}, provider);
    EXPECT_EQ(dir.Path(), c.expected);
    EXPECT_EQ(dir.From(), c.source);
    // Only the row that stays with the earlier save expects a note; a choice of the device folder
    // leaves it empty.
    EXPECT_EQ(dir.Note().empty(), c.source == DataDirectory::Source::kPrefPath) << dir.Note();
    // Choosing moves and deletes nothing.
    EXPECT_EQ(fs::exists(earlier / "preferences.db"), c.earlierSave);
    EXPECT_EQ(fs::exists(device / "preferences.db"), c.deviceSave);
  }

  // Every way to name a directory still wins, without asking for the device folder.
  asked = 0;
  EXPECT_EQ(DataDirectory("/flag", provider).Path(), fs::path("/flag"));
  {
    EnvironmentGuard env(DataDirectory::kEnvironmentVariable, "/env");
    EXPECT_EQ(DataDirectory({}, provider).Path(), fs::path("/env"));
  }
  EXPECT_EQ(asked, 0);
  // A device without such a folder keeps the old default.
  const DataDirectory none({}, [] { return fs::path(); });
  // An empty path from the provider means there is no device folder. The last row left no save in
  // earlier, so it is chosen here purely as the default.
  EXPECT_EQ(none.Path(), earlier);
  EXPECT_EQ(none.From(), DataDirectory::Source::kHome);
}

}  // namespace
