// Behaviour every preference store shares, run against each store.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/engine/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/prefs/temp_folder.h"

namespace td {
namespace {

// One store to run the shared tests against. The name becomes the suffix of the test names, and
// make builds the store for a file path, which the in-memory kind ignores.
struct StoreKind {
    const char* name;
    std::function<std::shared_ptr<PreferenceStore>(const std::filesystem::path&)> make;
};

// Gives each test a newly made store in its own temporary folder. The debug log is shared by the
// process, so SetUp clears it; the tests that count warnings or errors depend on that.
class PreferenceStoreTest : public testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        store_ = GetParam().make(folder_ / "prefs.db");
        ASSERT_NE(store_, nullptr);
    }
    void TearDown() override { Debug::SetEcho(true); }

    // Declared before store_, so it is destroyed after it: the fixture lets go of the store before
    // the folder object goes away.
    test::TempFolder folder_;
    std::shared_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceStoreTest, MissingKeysReadAsZeroOrTheCallersDefault) {
    EXPECT_FALSE(store_->HasKey("selectedCar"));
    EXPECT_EQ(store_->GetInt("selectedCar"), 0);
    EXPECT_EQ(store_->GetFloat("soundVolume"), 0.0f);
    EXPECT_EQ(store_->GetString("level3"), "");
    EXPECT_EQ(store_->GetInt("selectedCar", 7), 7);
    EXPECT_EQ(store_->GetFloat("soundVolume", 0.5f), 0.5f);
    EXPECT_EQ(store_->GetString("IsRated", "false"), "false");
    EXPECT_FALSE(store_->HasKey("selectedCar")) << "a defaulted read must not create the key";
}

TEST_P(PreferenceStoreTest, WritesAreVisibleToTheNextReadAndOverwrite) {
    store_->SetInt("totalMoney", 150);
    store_->SetFloat("soundVolume", 0.25f);
    store_->SetString("level2", "unlocked");
    EXPECT_TRUE(store_->HasKey("totalMoney"));
    EXPECT_EQ(store_->GetInt("totalMoney", -1), 150);
    EXPECT_EQ(store_->GetFloat("soundVolume"), 0.25f);
    EXPECT_EQ(store_->GetString("level2"), "unlocked");

    store_->SetInt("totalMoney", -20);
    EXPECT_EQ(store_->GetInt("totalMoney"), -20);
}

TEST_P(PreferenceStoreTest, ReadingAnotherTypeGivesTheDefaultAndWarns) {
    // No type is converted to another: the text 10 is not parsed as an int, the int 1 is not
    // widened to a float, and the float is not turned into text. Each mismatched read returns the
    // default and logs one warning.
    store_->SetString("NoOfEnergies", "10");
    store_->SetInt("soundVolume", 1);
    store_->SetFloat("firstTimeTutorial", 1.0f);

    EXPECT_EQ(store_->GetInt("NoOfEnergies", 4), 4);
    EXPECT_EQ(store_->GetFloat("soundVolume"), 0.0f);
    EXPECT_EQ(store_->GetString("firstTimeTutorial", "x"), "x");
    int warnings = 0;
    // The comparison adds 1 for a warning and 0 for other levels.
    for (const LogLine& line : Debug::Lines()) warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 3);
    EXPECT_TRUE(Debug::Contains("\"NoOfEnergies\" holds a string, read as int"));

    // The stored value is untouched by the failed read; writing another type replaces it.
    EXPECT_EQ(store_->GetString("NoOfEnergies"), "10");
    store_->SetInt("NoOfEnergies", 8);
    EXPECT_EQ(store_->GetInt("NoOfEnergies"), 8);
}

TEST_P(PreferenceStoreTest, KeysAndValuesAreTakenLiterally) {
    // A store that pasted keys or values into its SQL would end the string at the quote and run
    // the rest as a statement.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    // The explicit length keeps the NUL and the b; built from the literal alone, the string would
    // stop after the a.
    const std::string withNul("a\0b", 3);
    store_->SetString(hostile, hostile);
    store_->SetString(withNul, withNul);
    store_->SetString("", "empty key");
    EXPECT_EQ(store_->GetString(hostile), hostile);
    EXPECT_EQ(store_->GetString(withNul), withNul);
    // Cutting the key at its NUL would have filed the value under this name.
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_EQ(store_->GetString(""), "empty key");
}

TEST_P(PreferenceStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    store_->SetFloat("soundVolume", 0.75f);
    store_->SetFloat("soundVolume", std::nanf(""));
    // Set takes any PrefValue, so it has to refuse the same floats as SetFloat does.
    store_->Set("soundVolume", PrefValue{-std::numeric_limits<float>::infinity()});
    store_->SetFloat("musicVolume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store_->GetFloat("soundVolume"), 0.75f);
    EXPECT_FALSE(store_->HasKey("musicVolume"));
    int errors = 0;
    for (const LogLine& line : Debug::Lines()) errors += line.level == LogLevel::Error;
    // One error for each refused write: NaN and minus infinity on the existing key, and infinity
    // on a key that must not come into being.
    EXPECT_EQ(errors, 3);
    EXPECT_TRUE(Debug::Contains("\"soundVolume\" not saved: NaN is not a finite number"));
    EXPECT_EQ(store_->storageProblem(), "") << "a store that keeps its writes has no problem";
}

TEST_P(PreferenceStoreTest, DeleteAllEmptiesTheStore) {
    store_->SetInt("SessionCount", 3);
    store_->SetString("car1", "unlocked");
    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey("SessionCount"));
    EXPECT_FALSE(store_->HasKey("car1"));
    // An emptied store must still take new writes.
    store_->SetInt("SessionCount", 1);
    EXPECT_EQ(store_->GetInt("SessionCount"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreTest,
    testing::Values(StoreKind{"Memory",
                              [](const std::filesystem::path&) {
                                  return std::make_shared<MemoryPreferenceStore>();
                              }},
                    StoreKind{"Sqlite",
                              [](const std::filesystem::path& path) {
                                  // If Open returns null, the converted pointer is null too, and
                                  // the assertion in SetUp stops the test.
                                  return std::shared_ptr<PreferenceStore>(
                                      SqlitePreferenceStore::Open(path));
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace td
