// Rebuilding regenerates the data tree the play command runs in: the player's own files there
// (saves, keys, screenshots, maps and characters made in the editors) go over to the new tree,
// while every generated file is the new one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Sandbox.h"

namespace fs = std::filesystem;
using testsupport::readBytes;
using testsupport::writeBytes;

TEST(DonneesReconstruites, ThePlayersFilesGoOverToTheNewTree) {
  testsupport::Sandbox box;
  ASSERT_TRUE(writeBytes("ancien/Systeme0.sav", "my save"));
  ASSERT_TRUE(writeBytes("ancien/Touches.sp", "my keys"));
  ASSERT_TRUE(writeBytes("ancien/Captures/orvantis-1.png", "my shot"));
  ASSERT_TRUE(writeBytes("ancien/Cartes/ma_carte.map", "my map"));
  ASSERT_TRUE(writeBytes("ancien/Cartes/m1-1.map", "old generated map"));
  ASSERT_TRUE(writeBytes("ancien/.stamp", ""));
  ASSERT_TRUE(writeBytes("nouveau/Cartes/m1-1.map", "new generated map"));
  ASSERT_TRUE(writeBytes("nouveau/police.ttf", "font"));
  const std::string ici = fs::current_path().string();
  const std::string commande = std::string("\"") + ORVANTIS_CMAKE + "\" -DOLD=" + ici +
                               "/ancien -DNEW=" + ici + "/nouveau -P \"" + ORVANTIS_SOURCE_DIR +
                               "/tools/datagen/KeepPlayerFiles.cmake\" > /dev/null";
  ASSERT_EQ(std::system(commande.c_str()), 0);
  EXPECT_EQ(readBytes("nouveau/Systeme0.sav"), "my save");
  EXPECT_EQ(readBytes("nouveau/Touches.sp"), "my keys");
  EXPECT_EQ(readBytes("nouveau/Captures/orvantis-1.png"), "my shot");
  EXPECT_EQ(readBytes("nouveau/Cartes/ma_carte.map"), "my map");
  EXPECT_EQ(readBytes("nouveau/Cartes/m1-1.map"), "new generated map") << "generated files are the new ones";
  EXPECT_FALSE(fs::exists("nouveau/.stamp"));
  // No old tree (a first build): nothing to carry, nothing fails.
  const std::string premiere = std::string("\"") + ORVANTIS_CMAKE + "\" -DOLD=" + ici +
                               "/absent -DNEW=" + ici + "/nouveau -P \"" + ORVANTIS_SOURCE_DIR +
                               "/tools/datagen/KeepPlayerFiles.cmake\" > /dev/null";
  EXPECT_EQ(std::system(premiere.c_str()), 0);
}
