#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetDirectory.h"
#include "tests/support/RunOrchard.h"

namespace {

namespace fs = std::filesystem;
using orchard::app::AssetSearch;
using orchard::app::FindAssetDirectory;

// Executables laid out as a build tree, an install, a link to the install, a tree that has
// both kinds of picture folder, and a lone copy with none.
class AssetLookup : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* exe : {"build/orchard", "usr/bin/orchard", "both/bin/orchard", "lone/orchard"}) {
      fs::create_directories((root / exe).parent_path());
      std::ofstream(root / exe) << "#!/bin/sh\n";
    }
    for (const char* pictures : {"build/assets", "usr/share/orchard", "both/bin/assets", "both/share/orchard", "env"})
      fs::create_directories(root / pictures);
    fs::create_directories(root / "links");
    fs::create_symlink(root / "usr/bin/orchard", root / "links/orchard");
  }

  const fs::path root = testing_support::TempDirectory("asset-lookup");
};

TEST_F(AssetLookup, TakesTheFirstPlaceThatExistsInTheOrderOfLookup) {
  const std::string env = (root / "env").string();
  const struct {
    const char* executable;
    std::optional<std::string> environment;
    const char* found;
  } cases[] = {
      {"build/orchard", std::nullopt, "build/assets"},
      {"usr/bin/orchard", std::nullopt, "usr/share/orchard"},
      {"links/orchard", std::nullopt, "usr/share/orchard"},  // from the real path, not the link's folder
      {"both/bin/orchard", std::nullopt, "both/bin/assets"},
      {"build/orchard", env, "env"},
      {"usr/bin/orchard", env, "env"},
      {"build/orchard", "", "build/assets"},  // set but empty counts as not set
  };
  for (const auto& c : cases) {
    const AssetSearch search =
        FindAssetDirectory(root / c.executable, c.environment ? c.environment->c_str() : nullptr);
    SCOPED_TRACE(std::string(c.executable) + " with ORCHARD_ASSETS=" + c.environment.value_or("(unset)"));
    ASSERT_TRUE(search.found);
    EXPECT_EQ(*search.found, root / c.found);
  }
}

TEST_F(AssetLookup, NothingFoundNamesEveryPlaceLooked) {
  const AssetSearch lone = FindAssetDirectory(root / "lone/orchard", nullptr);
  EXPECT_FALSE(lone.found);
  EXPECT_EQ(lone.looked, (std::vector<fs::path>{root / "lone/assets", root / "share/orchard"}));
  EXPECT_NE(lone.Problem().find((root / "lone/assets").string()), std::string::npos) << lone.Problem();
  EXPECT_NE(lone.Problem().find((root / "share/orchard").string()), std::string::npos) << lone.Problem();

  // A wrong ORCHARD_ASSETS is not passed over for the pictures beside the executable.
  const std::string wrong = (root / "missing").string();
  const AssetSearch mistaken = FindAssetDirectory(root / "build/orchard", wrong.c_str());
  EXPECT_FALSE(mistaken.found);
  EXPECT_EQ(mistaken.looked, std::vector<fs::path>{wrong});
  EXPECT_NE(mistaken.Problem().find(wrong + " (where ORCHARD_ASSETS points)"), std::string::npos) << mistaken.Problem();
  EXPECT_EQ(mistaken.Problem().find('\n'), std::string::npos);
}

}  // namespace
