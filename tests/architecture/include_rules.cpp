/*
 * Turns two markdown tables into layer rules and checks a source tree and its CMake files against
 * them, handing every finding back as text. ReadLayerTable comes first: it parses the rows, drops
 * includes that name no row, then looks for cycles, collecting complaints in the table's problems
 * list. CheckTree and CheckLibraries take that table as const and each expand it through Reach, so
 * permission is transitive. Folders are compared as strings, which works because the parser gives
 * each non-empty one a trailing slash. Both the table's cycles and the files' cycles are found by
 * a depth-first walk with three states per node.
 */
#include "architecture/include_rules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace td::arch {
namespace fs = std::filesystem;
namespace {

// A cell is stored only when its closing '|' arrives, so text after the last bar is dropped. Cells
// keep their padding: "| a | b |" gives " a " and " b ".
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < line.size(); ++i) {  // past the leading '|'
        if (line[i] == '|') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

// Pairs the backticks from left to right and ignores all text outside them, so "`a`, `b`" gives a
// and b. A backtick without a partner ends the search, keeping what was found before it.
std::vector<std::string> Backticked(const std::string& cell) {
    std::vector<std::string> out;
    for (size_t open = cell.find('`'); open != std::string::npos;) {
        const size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        out.push_back(cell.substr(open + 1, close - open - 1));
        open = cell.find('`', close + 1);
    }
    return out;
}

// The slash makes prefix tests stop at a folder boundary: "game/" does not match "gameplay/x.h",
// while "game" would. An empty name stays empty.
std::string AsFolder(std::string f) {
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
}

// The table rows (past header and separator) after the first line holding `marker`.
std::vector<std::vector<std::string>> TableAfter(const std::string& markdown,
                                                 const std::string& marker) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(markdown);
    std::string line;
    bool found = false;
    int tableLine = 0;
    while (std::getline(in, line)) {
        // The marker's own line is consumed here, and a marker that never turns up leaves the
        // result empty.
        if (!found) {
            found = line.find(marker) != std::string::npos;
            continue;
        }
        // Text between the marker and the table is skipped, but once a table line has been seen,
        // the first line that doesn't start with '|' ends the table.
        if (line.empty() || line[0] != '|') {
            if (tableLine > 0) break;
            continue;
        }
        if (++tableLine > 2) rows.push_back(SplitCells(line));
    }
    return rows;
}

// The longest matching folder wins, so with rows for platform/ and platform/engine/ the file
// platform/engine/log.h belongs to the second. Returns null when no row matches. The pointer
// points into table.rows and is valid only as long as those rows stay put.
const LayerRow* Owner(const LayerTable& table, const std::string& file) {
    const LayerRow* best = nullptr;
    for (const LayerRow& row : table.rows)
        if (file.starts_with(row.folder) && (!best || row.folder.size() > best->folder.size()))
            best = &row;
    return best;
}

// Every folder a row may include: its own, then its includes and theirs.
std::map<std::string, std::set<std::string>> Reach(const LayerTable& table) {
    std::map<std::string, const LayerRow*> byFolder;
    for (const LayerRow& row : table.rows) byFolder[row.folder] = &row;
    std::map<std::string, std::set<std::string>> reach;
    for (const LayerRow& row : table.rows) {
        std::set<std::string>& seen = reach[row.folder];
        std::vector<std::string> queue{row.folder};
        while (!queue.empty()) {
            const std::string f = queue.back();
            queue.pop_back();
            // A folder already seen is not expanded again, which also ends the walk when the table
            // has a cycle. If a/ includes b/ and b/ includes c/, then a/ reaches a/, b/ and c/.
            if (!seen.insert(f).second) continue;
            if (auto it = byFolder.find(f); it != byFolder.end())
                for (const std::string& next : it->second->includes) queue.push_back(next);
        }
    }
    return reach;
}

// Every include must name a row before this runs, because the walk dereferences byFolder[f] and an
// unknown folder would give a null pointer there.
void FindTableCycles(LayerTable& table) {
    std::map<std::string, const LayerRow*> byFolder;
    for (const LayerRow& row : table.rows) byFolder[row.folder] = &row;
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const std::string& next : byFolder[f]->includes) {
            // A folder still on the path closes a cycle, and the path from that folder onward is
            // the cycle's text. With a/ and b/ including each other, the walk from a/ reports "a/
            // -> b/ -> a/".
            if (state[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                table.problems.push_back("layer table: cycle " + cycle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        // A finished folder is not walked again, so reaching it by a second route repeats no
        // message.
        state[f] = 2;
    };
    for (const LayerRow& row : table.rows)
        if (state[row.folder] == 0) visit(row.folder);
}

struct Include {
    int line;
    bool quoted;
    std::string name;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    // Anchored to the line's start, so an include behind "//" does not match. Group 1 is the
    // opening quote or angle bracket, group 2 the name.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    // A file that can't be opened yields no lines and so an empty list.
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, kInclude)) out.push_back({n, m[1] == "\"", m[2]});
    }
    return out;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

}  // namespace

LayerTable ReadLayerTable(const std::string& markdown) {
    LayerTable table;
    for (const auto& cells : TableAfter(markdown, "<!-- layers")) {
        const auto folder = cells.empty() ? std::vector<std::string>{} : Backticked(cells[0]);
        // A row needs three cells and exactly one backticked folder; otherwise it is reported and
        // left out, and reading goes on with the next row.
        if (cells.size() < 3 || folder.size() != 1) {
            table.problems.push_back("layer table: a row without one folder in its first cell");
            continue;
        }
        const auto library = Backticked(cells[1]);
        // Only the first backticked name counts as the library; a cell without one means the
        // folder has none.
        LayerRow row{AsFolder(folder[0]), library.empty() ? "" : library[0], {}};
        for (const std::string& f : Backticked(cells[2])) row.includes.push_back(AsFolder(f));
        table.rows.push_back(std::move(row));
    }
    for (const auto& cells : TableAfter(markdown, "<!-- outside headers")) {
        // Unlike a layer row, a short row here is passed over without an entry in problems.
        if (cells.size() < 2) continue;
        OutsideRule rule{Backticked(cells[0]), {}};
        for (const std::string& f : Backticked(cells[1])) rule.folders.push_back(AsFolder(f));
        table.outside.push_back(std::move(rule));
    }
    if (table.rows.empty()) table.problems.push_back("layer table: not found");
    std::set<std::string> known;
    for (const LayerRow& row : table.rows)
        if (!known.insert(row.folder).second)
            table.problems.push_back("layer table: " + row.folder + " has two rows");
    for (LayerRow& row : table.rows) {
        // Unknown includes are both reported and removed, since FindTableCycles below relies on
        // each remaining one having a row.
        std::erase_if(row.includes, [&](const std::string& f) {
            if (known.contains(f)) return false;
            table.problems.push_back("layer table: " + row.folder + " includes " + f +
                                     ", which has no row");
            return true;
        });
    }
    for (const OutsideRule& rule : table.outside)
        for (const std::string& f : rule.folders)
            if (!known.contains(f))
                table.problems.push_back("outside headers: " + f + " has no row");
    FindTableCycles(table);
    return table;
}

std::vector<std::string> CheckTree(const fs::path& srcRoot, const LayerTable& table) {
    std::vector<std::string> faults;
    const auto reach = Reach(table);
    const std::string shown = srcRoot.filename().string() + "/";
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot))
        if (entry.is_regular_file() && IsSource(entry.path()))
            files.push_back(fs::relative(entry.path(), srcRoot).generic_string());
    // Directory iteration has no specified order; sorting keeps the messages in the same order
    // from run to run.
    std::sort(files.begin(), files.end());

    std::map<std::string, std::vector<std::string>> graph;  // file -> files it includes
    for (const std::string& file : files) {
        const LayerRow* owner = Owner(table, file);
        // A file without an owner is not scanned, so its own includes add no edges to the graph.
        if (!owner) {
            faults.push_back(shown + file + ": no row of the layer table holds it");
            continue;
        }
        for (const Include& inc : IncludesOf(srcRoot / file)) {
            const std::string where = shown + file + ":" + std::to_string(inc.line) + ": ";
            std::string target;
            // The tree's root is tried first for both include forms. Only a quoted name then falls
            // back to the including file's folder, and an angled name not found under the root
            // leaves target empty.
            if (fs::exists(srcRoot / inc.name)) {
                target = fs::path(inc.name).lexically_normal().generic_string();
            } else if (inc.quoted) {
                const fs::path beside = fs::path(file).parent_path() / inc.name;
                if (!fs::exists(srcRoot / beside)) {
                    faults.push_back(where + "includes \"" + inc.name + "\", not found in " +
                                     shown);
                    continue;
                }
                // Normalised so the path equals the spelling in files: "../y.h" included from
                // game/ai/x.cpp becomes game/y.h. Without this, one file would be several graph
                // nodes and cycles could be missed.
                target = beside.lexically_normal().generic_string();
            }
            if (target.empty()) {  // an outside header
                for (const OutsideRule& rule : table.outside) {
                    const bool matches =
                        std::any_of(rule.prefixes.begin(), rule.prefixes.end(),
                                    [&](const std::string& p) { return inc.name.starts_with(p); });
                    // Each rule whose prefix matches must list the owner's exact folder; reach
                    // plays no part here. A header that no rule matches is free for all.
                    if (matches && std::find(rule.folders.begin(), rule.folders.end(),
                                             owner->folder) == rule.folders.end())
                        faults.push_back(where + "includes <" + inc.name + ">, allowed only in " +
                                         Joined(rule.folders));
                }
                continue;
            }
            // Recorded before the layer check, so cycles inside a single layer are found as well.
            graph[file].push_back(target);
            const LayerRow* targetOwner = Owner(table, target);
            if (!targetOwner) continue;  // reported as a file of its own
            // The lookup with at() can't fail, because Reach makes an entry for each row and the
            // owner is a row.
            if (!reach.at(owner->folder).contains(targetOwner->folder))
                faults.push_back(where + "includes \"" + inc.name + "\" of " + targetOwner->folder +
                                 ", which " + owner->folder + " may not include");
        }
    }

    // Files that include each other round in a circle.
    std::map<std::string, int> state;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        // For a file without in-tree includes this inserts an empty list. Insertions made deeper
        // in the recursion leave this reference valid, as std::map does not move its elements.
        for (const std::string& next : graph[f]) {
            if (state[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += shown + *it + " -> ";
                // The fault is placed at the file whose include closes the circle: if a.h and b.h
                // include each other, the walk from a.h reports it at b.h.
                faults.push_back(shown + f + ": include cycle " + cycle + shown + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[f] = 2;
    };
    for (const std::string& file : files)
        if (state[file] == 0) visit(file);
    return faults;
}

std::vector<std::string> CheckLibraries(const fs::path& srcRoot, const LayerTable& table) {
    std::vector<std::string> faults;
    const auto reach = Reach(table);
    std::map<std::string, const LayerRow*> byLibrary;
    // Folders without a library stay out of the map, so an empty name is never looked up as one.
    for (const LayerRow& row : table.rows)
        if (!row.library.empty()) byLibrary[row.library] = &row;
    const std::string shown = srcRoot.filename().string() + "/";
    for (const LayerRow& row : table.rows) {
        const fs::path list = srcRoot / row.folder / "CMakeLists.txt";
        if (!fs::exists(list)) continue;
        // The words of td_library(...), comments left out.
        std::ifstream in(list);
        std::string text, line;
        while (std::getline(in, line)) text += line.substr(0, line.find('#')) + "\n";
        // Only the first call in the file is read; a list file without one is skipped.
        const size_t open = text.find("td_library(");
        if (open == std::string::npos) continue;
        // 11 is the length of "td_library(", so the text runs from just after the bracket to the
        // first ')'.
        std::istringstream call(text.substr(open + 11, text.find(')', open) - open - 11));
        std::vector<std::string> words;
        for (std::string w; call >> w;) words.push_back(w);
        const std::string where = shown + row.folder + "CMakeLists.txt: ";
        // The first word is the library's name. On a mismatch the DEPS are not checked, as the row
        // may not describe this library.
        if (words.empty() || words[0] != row.library) {
            faults.push_back(where + "declares " + (words.empty() ? "nothing" : words[0]) +
                             ", the layer table names " + row.library);
            continue;
        }
        bool inDeps = false;
        // A keyword switches the mode for the words after it. In "ui ui.cpp DEPS engine
        // SYSTEM_DEPS glm" only engine is checked.
        for (const std::string& w : words) {
            if (w == "DEPS" || w == "SYSTEM_DEPS" || w == "DIR") {
                inDeps = w == "DEPS";
                continue;
            }
            if (!inDeps) continue;
            auto dep = byLibrary.find(w);
            if (dep == byLibrary.end())
                faults.push_back(where + row.library + " depends on " + w +
                                 ", which no row of the layer table names");
            else if (!reach.at(row.folder).contains(dep->second->folder))
                faults.push_back(where + row.library + " depends on " + w + " of " +
                                 dep->second->folder + ", which " + row.folder +
                                 " may not include");
        }
    }
    return faults;
}

}  // namespace td::arch
