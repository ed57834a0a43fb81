/*
 * Checks how ConfigFile loads a JSON file into sections. Each load replaces every section and
 * hands out a new shared snapshot, so a snapshot taken earlier never changes. A failed load leaves
 * the file unloaded with empty sections. Files may be GBK or UTF-8 with or without a byte order
 * mark. A character GBK cannot hold, or a file over 1 MiB, fails the load.
 */
#include "batch/ConfigFile.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/Charset.h"
#include "tests/batch/support/TempFolder.h"

namespace {

TEST(ConfigFile, LoadReplacesEverythingAndAFailedLoadLeavesNothing) {
  TempFolder folder;
  const std::string withRegion = folder.Write("a.json", R"({"region_param":[{"VertexIndex":0,"uNumVertex":1}]})");
  const std::string withoutRegion = folder.Write("b.json", R"({"ntp_param":{"ntp_enable":1}})");
  const std::string malformed = folder.Write("c.json", R"({"ntp_param":)");
  // A JSON null document still parses, so it counts as loaded.
  const std::string nullDocument = folder.Write("d.json", "null");

  ConfigFile file;
  EXPECT_FALSE(file.IsLoaded());
  // Before any load, Sections() still returns empty sections rather than nothing.
  EXPECT_EQ(file.Sections()->Size(IndexedSection::Region), 0u);

  file.Load(withRegion);
  EXPECT_TRUE(file.IsLoaded());
  const std::shared_ptr<const ConfigSections> first = file.Sections();
  EXPECT_EQ(first->Size(IndexedSection::Region), 1u);

  file.Load(withoutRegion);
  EXPECT_TRUE(file.IsLoaded());
  EXPECT_EQ(file.Sections()->Size(IndexedSection::Region), 0u);
  EXPECT_EQ(file.Sections()->Value(FlatSection::Ntp, "ntp_enable"), "1");
  // An import that took the first file's sections keeps them.
  EXPECT_EQ(first->Size(IndexedSection::Region), 1u);

  file.Load(malformed);
  EXPECT_FALSE(file.IsLoaded());
  // The failed load drops the sections of the previous good one.
  EXPECT_EQ(file.Sections()->Size(FlatSection::Ntp), 0u);

  file.Load(nullDocument);
  EXPECT_TRUE(file.IsLoaded());

  // A file that does not exist fails the same way as a malformed one.
  file.Load(folder.Path("missing.json"));
  EXPECT_FALSE(file.IsLoaded());
}

// Import workers read the sections while the operator picks another file on the window thread.
TEST(ConfigFile, AReloadNeverChangesTheSectionsAnImportHolds) {
  TempFolder folder;
  const std::string first = folder.Write("1.json", R"({"real_show":{"szRealData":"first"}})");
  const std::string second = folder.Write("2.json", R"({"real_show":{"szRealData":"second"},"ntp_param":{"a":1}})");
  ConfigFile file;
  file.Load(first);
  std::atomic<bool> stop{false};
  std::atomic<int> mixed{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      while (!stop) {
        const std::shared_ptr<const ConfigSections> sections = file.Sections();
        const std::string text = sections->Value(FlatSection::RealShow, "szRealData");
        const bool hasNtp = sections->Size(FlatSection::Ntp) != 0;
        // A load in progress shows empty sections; a finished one shows one whole file.
        if (!text.empty() && (text == "second") != hasNtp) ++mixed;
      }
    });
  }
  // 200 alternating loads race the readers. A reader that sees "second" without the ntp section,
  // or "first" with it, would count as a mixed snapshot.
  for (int i = 0; i < 200; ++i) file.Load(i % 2 ? first : second);
  stop = true;
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(mixed, 0);
}

// An editor's UTF-8 file reaches the cameras as the same characters; one GBK cannot hold is refused.
TEST(ConfigFile, AUtf8FileIsReadAsItsText) {
  TempFolder folder;
  const std::string json = R"({"real_show":{"szRealData":"出口B"}})";
  ConfigFile file;
  // Loads the literal's bytes as they stand, their GBK-to-UTF-8 conversion, and that conversion
  // after a UTF-8 byte order mark. All three must give the same text.
  for (const std::string& bytes : {json, os::GbkToUtf8(json), "\xEF\xBB\xBF" + os::GbkToUtf8(json)}) {
    file.Load(folder.Write("utf8.json", bytes));
    ASSERT_TRUE(file.IsLoaded());
    EXPECT_EQ(file.Sections()->Value(FlatSection::RealShow, "szRealData"), "出口B");
  }
  // A four-byte UTF-8 character has no GBK form, so the whole file is refused.
  file.Load(folder.Write("emoji.json", os::GbkToUtf8(json) + " \xF0\x9F\x98\x80"));
  EXPECT_FALSE(file.IsLoaded());
}

// A real file is a few kilobytes; a larger one is refused, valid as it may be.
TEST(ConfigFile, AFileOverOneMebibyteIsRefused) {
  TempFolder folder;
  const std::string head = R"({"real_show":{"szRealData":"123"},"pad":")";
  const std::string tail = "\"}";
  const std::size_t limit = 1024 * 1024;
  ConfigFile file;
  // The padding makes head + padding + tail exactly 1048576 bytes, which is still accepted. The
  // next file is one byte more.
  file.Load(folder.Write("full.json", head + std::string(limit - head.size() - tail.size(), 'x') + tail));
  EXPECT_TRUE(file.IsLoaded());
  file.Load(folder.Write("over.json", head + std::string(limit + 1 - head.size() - tail.size(), 'x') + tail));
  EXPECT_FALSE(file.IsLoaded());
  EXPECT_EQ(file.Sections()->Size(FlatSection::RealShow), 0u);
}

// GetConfigFile returns the same object on every call, and LoadConfigFile loads into it.
TEST(ConfigFile, TheProgramHasOneFile) {
  EXPECT_EQ(&GetConfigFile(), &GetConfigFile());
  TempFolder folder;
  LoadConfigFile(folder.Write("one.json", R"({"real_show":{"szRealData":"123"}})"));
  EXPECT_TRUE(GetConfigFile().IsLoaded());
  EXPECT_EQ(GetConfigFile().Sections()->Value(FlatSection::RealShow, "szRealData"), "123");
}

}  // namespace
