// The layers of docs/architecture.md, enforced: every include of src/ against
// the doc's own tables. The checker is first tried on small made-up trees, so
// a checker that lets everything through cannot pass.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "architecture/include_rules.h"

namespace td::arch {
namespace {
namespace fs = std::filesystem;

// A small stand-alone document with the two marked tables ReadLayerTable looks for. Permission
// carries on through the rows: game/ does not list platform/engine/ and menu/ does not list
// game/data/, yet the cases below allow both includes. game/data/ has a row of its own inside
// game/, so the checker must pick the closer folder.
const char* kTable = R"(
<!-- layers -->
| Folder | Library | Includes | Outside | What |
|---|---|---|---|---|
| `platform/engine/` | `td_engine` | — | | |
| `platform/physics/` | `td_physics` | `platform/engine/` | Bullet | |
| `game/data/` | `td_game_data` | `platform/engine/` | | |
| `game/` | `td_game` | `game/data/`, `platform/physics/` | | |
| `menu/` | `td_menu` | `game/` | | |

<!-- outside headers -->
| Header | Only in |
|---|---|
| `btBullet`, `LinearMath/` | `platform/physics/` |
)";

// A made-up src/ tree in a fresh temporary folder.
class Tree {
  public:
    // `root_` is the src folder inside a folder named after the tree. Two live trees must not
    // share a name, since each constructor and destructor deletes that whole folder.
    explicit Tree(const std::string& name)
        : root_(fs::temp_directory_path() / ("td_include_graph_" + name) / "src") {
        // Clears what a run that ended before its destructor may have left, which could otherwise
        // add files to this tree.
        fs::remove_all(root_.parent_path());
    }
    ~Tree() { fs::remove_all(root_.parent_path()); }
    // Makes the missing parent folders and returns the tree so that calls can be chained. The
    // stream is a temporary, so the text is written out and closed before the next call; the same
    // path given twice keeps the last text.
    Tree& File(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
        return *this;
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

// One string lets a test search all the lines at once and print them when it fails; an empty list
// gives an empty string.
std::string Text(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(IncludeRules, TheTableReadsFoldersIncludesAndOutsideHeaders) {
    const LayerTable table = ReadLayerTable(kTable);
    EXPECT_TRUE(table.problems.empty()) << Text(table.problems);
    // ASSERT, since rows[3] is read next and would be out of bounds in a shorter table.
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[3].folder, "game/");
    EXPECT_EQ(table.rows[3].includes,
              (std::vector<std::string>{"game/data/", "platform/physics/"}));
    ASSERT_EQ(table.outside.size(), 1u);
    // One cell may hold several prefixes; each comes back without its backticks and comma.
    EXPECT_EQ(table.outside[0].prefixes, (std::vector<std::string>{"btBullet", "LinearMath/"}));
}

TEST(IncludeRules, BrokenTablesAreReported) {
    // `rows` is the body of a three-column table and `problem` a part of what must be reported. A
    // folder that includes itself counts as a cycle too.
    struct Case {
        const char* rows;
        const char* problem;
    } cases[] = {
        {"| `a/` | | `b/` |\n| `b/` | | `a/` |\n", "cycle a/ -> b/ -> a/"},
        {"| `a/` | | `a/` |\n", "cycle a/ -> a/"},
        {"| `a/` | | `nowhere/` |\n", "a/ includes nowhere/, which has no row"},
        {"| `a/` | | |\n| `a/` | | |\n", "a/ has two rows"},
        {"| no folder | | |\n", "a row without one folder"},
    };
    for (const Case& c : cases) {
        // Only the layer table is supplied, with no table of outside headers, so the check looks
        // for the expected problem among whatever is reported.
        const std::string doc =
            std::string("<!-- layers -->\n| F | L | I |\n|---|---|---|\n") + c.rows;
        const std::string problems = Text(ReadLayerTable(doc).problems);
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.rows << "gave:\n" << problems;
    }
    // A text without the table must be a problem in itself; otherwise a doc that lost its marker
    // would look like one with nothing wrong.
    EXPECT_FALSE(ReadLayerTable("# no table here\n").problems.empty());
}

TEST(IncludeRules, EachKindOfFaultIsFoundWithItsFileAndLine) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* fault;  // empty: the include is allowed
    } cases[] = {
        {"same_folder", "game/a.cpp", "#include \"game/b.h\"\n", ""},
        {"below", "game/a.cpp", "#include \"platform/engine/e.h\"\n", ""},
        {"sub_folder_below", "menu/m.cpp", "#include \"game/data/keys.h\"\n", ""},
        {"beside_the_file", "game/a.cpp", "#include \"b.h\"\n", ""},
        {"system_header", "game/a.cpp", "#include <vector>\n", ""},
        {"allowed_outside", "platform/physics/w.cpp", "#include <btBulletDynamicsCommon.h>\n", ""},
        {"upward", "platform/physics/w.cpp", "\n#include \"game/b.h\"\n",
         "src/platform/physics/w.cpp:2: includes \"game/b.h\" of game/, which "
         "platform/physics/ may not include"},
        {"data_into_play", "game/data/keys.cpp", "#include \"game/b.h\"\n",
         "src/game/data/keys.cpp:1: includes \"game/b.h\" of game/, which game/data/"},
        {"sideways", "game/a.cpp", "#  include \"menu/m.h\"\n",
         "src/game/a.cpp:1: includes \"menu/m.h\" of menu/"},
        {"outside_header", "game/a.cpp", "#include <LinearMath/btVector3.h>\n",
         "src/game/a.cpp:1: includes <LinearMath/btVector3.h>, allowed only in platform/physics/"},
        {"missing", "game/a.cpp", "#include \"game/nothing.h\"\n",
         "src/game/a.cpp:1: includes \"game/nothing.h\", not found"},
        {"no_row", "tools/t.cpp", "", "src/tools/t.cpp: no row of the layer table holds it"},
    };
    const LayerTable table = ReadLayerTable(kTable);
    for (const Case& c : cases) {
        // A fresh tree for each case, so the file of one case cannot cause a fault in the next.
        Tree tree(c.name);
        // These four headers are the targets of the includes. They have to exist, or an allowed
        // include would be reported as not found.
        tree.File("game/b.h", "#pragma once\n")
            .File("game/data/keys.h", "#pragma once\n")
            .File("menu/m.h", "#pragma once\n")
            .File("platform/engine/e.h", "#pragma once\n")
            .File(c.file, c.text);
        const std::string faults = Text(CheckTree(tree.root(), table));
        // An allowed include must leave no fault of any kind, while a forbidden one needs just its
        // own text to be among those reported.
        if (std::string(c.fault).empty())
            EXPECT_EQ(faults, "") << c.name;
        else
            EXPECT_NE(faults.find(c.fault), std::string::npos) << c.name << " gave:\n" << faults;
    }
}

TEST(IncludeRules, HeadersIncludingEachOtherInACircleAreFound) {
    Tree tree("cycle");
    // All three headers lie in game/, so the layer table allows each include by itself and the
    // circle is what is left to find.
    tree.File("game/a.h", "#include \"game/b.h\"\n")
        .File("game/b.h", "#include \"game/c.h\"\n")
        .File("game/c.h", "#include \"game/a.h\"\n");
    const std::string faults = Text(CheckTree(tree.root(), ReadLayerTable(kTable)));
    EXPECT_NE(faults.find("include cycle src/game/a.h -> src/game/b.h -> src/game/c.h -> "
                          "src/game/a.h"),
              std::string::npos)
        << faults;
}

TEST(IncludeRules, EachLibrarysNameAndDependenciesFollowItsRow) {
    // "in_order" also tries the reading of the CMake text: a td_library call inside a comment does
    // not count, one call may run over two lines, and glm::glm after SYSTEM_DEPS needs no row.
    // td_game_data and td_physics are allowed because their folders stand in the row of game/.
    struct Case {
        const char* name;
        const char* cmake;  // of game/
        const char* fault;  // empty: in order
    } cases[] = {
        {"in_order",
         "# td_library(td_wrong) in a comment\ntd_library(td_game DIR ${D}\n  DEPS td_game_data "
         "td_physics SYSTEM_DEPS glm::glm)\n",
         ""},
        {"upward", "td_library(td_game DIR ${D} DEPS td_menu)\n",
         "src/game/CMakeLists.txt: td_game depends on td_menu of menu/, which game/ may not "
         "include"},
        {"unknown", "td_library(td_game DIR ${D} DEPS td_nowhere)\n",
         "td_game depends on td_nowhere, which no row of the layer table names"},
        {"renamed", "td_library(td_play DIR ${D})\n",
         "src/game/CMakeLists.txt: declares td_play, the layer table names td_game"},
    };
    for (const Case& c : cases) {
        // The prefix keeps these folders apart from those of the include cases, which also have
        // one named "upward".
        Tree tree(std::string("cmake_") + c.name);
        // No other folder of the table gets a CMakeLists.txt, and "in_order" expects no fault for
        // that.
        tree.File("game/CMakeLists.txt", c.cmake);
        const std::string faults = Text(CheckLibraries(tree.root(), ReadLayerTable(kTable)));
        if (std::string(c.fault).empty())
            EXPECT_EQ(faults, "") << c.name;
        else
            EXPECT_NE(faults.find(c.fault), std::string::npos) << c.name << " gave:\n" << faults;
    }
}

// ---- the real tree ---------------------------------------------------------

fs::path SourceDir() {
    // Without TD_SOURCE_DIR the tests must be started from the top folder of the project, the one
    // that holds docs and src.
    const char* dir = std::getenv("TD_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}

LayerTable ProjectTable() {
    std::ifstream in(SourceDir() / "docs" / "architecture.md");
    std::stringstream text;
    // A doc that cannot be opened leaves this text empty instead of failing here; the least number
    // of rows asked for below then shows it.
    text << in.rdbuf();
    return ReadLayerTable(text.str());
}

TEST(IncludeGraph, TheArchitectureDocsLayerTableHasNoCycleAndNamesOnlyItsOwnRows) {
    const LayerTable table = ProjectTable();
    EXPECT_TRUE(table.problems.empty()) << Text(table.problems);
    // Lower bounds, so new rows need no change here, while a reader that stops early or finds the
    // wrong table still fails.
    EXPECT_GE(table.rows.size(), 20u);
    EXPECT_GE(table.outside.size(), 5u);
}

TEST(IncludeGraph, EveryLibraryDependsOnlyOnLibrariesItsRowMayInclude) {
    // Compares each library's declared dependencies with the table, which the include check cannot
    // see.
    const std::vector<std::string> faults = CheckLibraries(SourceDir() / "src", ProjectTable());
    EXPECT_TRUE(faults.empty()) << Text(faults);
}

TEST(IncludeGraph, EveryIncludeOfSrcIsOneTheLayerTableAllows) {
    // Checked first, so that a wrong folder is named as such and does not look like a tree without
    // faults.
    ASSERT_TRUE(fs::is_directory(SourceDir() / "src")) << "TD_SOURCE_DIR=" << SourceDir();
    const std::vector<std::string> faults = CheckTree(SourceDir() / "src", ProjectTable());
    EXPECT_TRUE(faults.empty()) << Text(faults);
}

}  // namespace
}  // namespace td::arch
