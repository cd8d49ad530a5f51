#pragma once
// The layer rules of docs/architecture.md, read from its two tables, and the
// check of a source tree against them. Kept apart from the test of the real
// tree so the checker itself is tested on small made-up trees.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace td::arch {

struct LayerRow {
    std::string folder;                 // under src/, with a trailing slash
    std::string library;                // its td_library, or empty
    std::vector<std::string> includes;  // folders it may include directly
};

struct OutsideRule {
    std::vector<std::string> prefixes;  // of the header name in <...>
    std::vector<std::string> folders;   // the only folders that may include it
};

struct LayerTable {
    std::vector<LayerRow> rows;
    std::vector<OutsideRule> outside;
    std::vector<std::string> problems;  // unreadable rows, unknown folders, cycles
};

// Reads the tables that follow the "<!-- layers" and "<!-- outside headers"
// markers of the document text.
LayerTable ReadLayerTable(const std::string& markdown);

// One message per fault, "path:line: what", paths relative to the tree's
// parent (src/...).
std::vector<std::string> CheckTree(const std::filesystem::path& srcRoot, const LayerTable& table);

// The build's side of the same table: each folder's td_library(...) has the
// name its row gives, and its DEPS are libraries of folders it may include.
std::vector<std::string> CheckLibraries(const std::filesystem::path& srcRoot,
                                        const LayerTable& table);

}  // namespace td::arch
