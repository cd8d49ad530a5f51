// Mutation smoke run of the shipped scenarios: thousands of damaged copies of
// tests/scenarios/*.scenario (flipped bytes, swapped tokens, repeated and
// deleted lines, huge numbers, deep nesting) each run through the parser and
// the runner against the real game in a child process. Whatever a file says,
// the runner must end it with exit code 0, 1 or 2, never a signal, and within
// its wall-clock guard. The seed is fixed so a failure replays; the run stops
// at a deadline, so a slow (sanitizer) build runs fewer mutants, not longer.
//
//   scenario_fuzz_smoke FOLDER [--mutants N] [--seed S] [--deadline SECONDS] [--jobs N]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scenario/runner.h"

namespace {

namespace fs = std::filesystem;
using td::scenario::RunOptions;

struct Seed {
    std::string name;
    std::string text;
};

// Numbers a typo or a hostile file might hold.
const char* const kHugeNumbers[] = {
    "99999999999",
    "-99999999999",
    "2147483648",
    "-2147483649",
    "3000000000",
    "1e308",
    "inf",
    "nan",
    "-0",
    "3600.0001",
    "216001",
    "0.5e",
    "1.",
    ".5",
    "--1",
    "876601",
    "4294967296",
    "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000",
    "0.000000000000000000000000000000000000000000000000000000000000000000000000000000000001"};

// Words of the language, so that mutants reach deep into the parser.
const char* const kWords[] = {
    "not",  "and",   "or",      "expect",    "until", "wait",       "frames",   "hold", "press",
    "time", "limit", "pref",    "set",       "int",   "float",      "string",   "==",   "contains",
    "(",    ")",     ",",       "\"",        "#",     "null",       "true",     "load", "Practice",
    "call", "clock", "advance", "autopilot", "on",    "Scene.name", "Time.time"};

class Mutator {
  public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string Mutate(std::string text) {
        int edits = Pick(1, 3);
        for (int i = 0; i < edits; ++i) text = MutateOnce(std::move(text));
        return text;
    }

  private:
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    size_t Index(size_t size) {
        return size == 0 ? 0 : static_cast<size_t>(Pick(0, static_cast<int>(size) - 1));
    }

    static std::vector<std::string> Split(const std::string& text, char by) {
        std::vector<std::string> parts;
        std::string part;
        std::istringstream in(text);
        while (std::getline(in, part, by)) parts.push_back(part);
        return parts;
    }
    static std::string Join(const std::vector<std::string>& parts, char by) {
        std::string out;
        for (const std::string& p : parts) out += p + by;
        return out;
    }
    // Token spans: runs of characters other than space and newline.
    static std::vector<std::pair<size_t, size_t>> Tokens(const std::string& text) {
        std::vector<std::pair<size_t, size_t>> spans;
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
            size_t start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\n') ++i;
            if (i > start) spans.emplace_back(start, i - start);
        }
        return spans;
    }

    std::string MutateOnce(std::string text) {
        switch (Pick(0, 8)) {
            case 0: {  // flip a byte to anything at all
                if (text.empty()) return "\x01";
                text[Index(text.size())] = static_cast<char>(Pick(0, 255));
                return text;
            }
            case 1: {  // swap two tokens
                auto spans = Tokens(text);
                if (spans.size() < 2) return text;
                auto a = spans[Index(spans.size())], b = spans[Index(spans.size())];
                if (a.first > b.first) std::swap(a, b);
                if (a.first == b.first) return text;
                return text.substr(0, a.first) + text.substr(b.first, b.second) +
                       text.substr(a.first + a.second, b.first - a.first - a.second) +
                       text.substr(a.first, a.second) + text.substr(b.first + b.second);
            }
            case 2: {  // repeat a line, up to a hundred times
                auto lines = Split(text, '\n');
                if (lines.empty()) return text;
                size_t at = Index(lines.size());
                lines.insert(lines.begin() + static_cast<long>(at), Pick(1, 100), lines[at]);
                return Join(lines, '\n');
            }
            case 3: {  // delete a line
                auto lines = Split(text, '\n');
                if (lines.empty()) return text;
                lines.erase(lines.begin() + static_cast<long>(Index(lines.size())));
                return Join(lines, '\n');
            }
            case 4: {  // delete a run of bytes
                if (text.empty()) return text;
                size_t at = Index(text.size());
                return text.erase(at, static_cast<size_t>(Pick(1, 20)));
            }
            case 5: {  // a number becomes huge, tiny, or not quite a number
                auto spans = Tokens(text);
                std::vector<std::pair<size_t, size_t>> numbers;
                for (auto s : spans)
                    if (std::isdigit(static_cast<unsigned char>(text[s.first])) ||
                        text[s.first] == '-')
                        numbers.push_back(s);
                if (numbers.empty()) numbers = spans;
                if (numbers.empty()) return text;
                auto s = numbers[Index(numbers.size())];
                return text.replace(s.first, s.second,
                                    kHugeNumbers[Index(std::size(kHugeNumbers))]);
            }
            case 6: {  // a word of the language where another token was
                auto spans = Tokens(text);
                if (spans.empty()) return text;
                auto s = spans[Index(spans.size())];
                return text.replace(s.first, s.second, kWords[Index(std::size(kWords))]);
            }
            case 7: {  // nesting: a run of `not` into an until or expect line
                std::string nots;
                int depth = Pick(1, 3) == 1 ? Pick(20, 40) : Pick(1000, 20000);
                for (int i = 0; i < depth; ++i) nots += "not ";
                auto lines = Split(text, '\n');
                size_t at = Index(lines.size() + 1);
                lines.insert(lines.begin() + static_cast<long>(at),
                             "until " + nots + "Scene.name == \"x\" 0.1");
                return Join(lines, '\n');
            }
            default: {  // splice in a line of another seed's kind: a long wait
                auto lines = Split(text, '\n');
                const char* line = Pick(0, 1) ? "wait 600" : "time limit 3600";
                lines.insert(lines.begin() + static_cast<long>(Index(lines.size() + 1)), line);
                return Join(lines, '\n');
            }
        }
    }

    std::mt19937 random_;
};

// Starts one mutant in a child process.
// The child also writes its exit code to `report`, so that a process a
// sanitizer ended (with an exit code of its own, perhaps 1) never passes as a
// runner's verdict.
pid_t StartMutant(const std::string& text, const std::string& name, const fs::path& folder,
                  double wallLimit, int& report) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(stdout);
    pid_t child = fork();
    if (child != 0) {
        close(fds[1]);
        report = fds[0];
        return child;
    }
    close(fds[0]);
    // The runner's own guard stops the file between frames; this alarm
    // catches a frame (or a parse) that never returns.
    alarm(static_cast<unsigned>(wallLimit) + 20);
    RunOptions options;
    options.wallLimit = wallLimit;
    std::ostringstream out;
    td::scenario::FileResult r = td::scenario::RunScenarioText(text, name, folder, options, out);
    char code = static_cast<char>(r.exitCode());
    _exit(write(fds[1], &code, 1) == 1 ? r.exitCode() : 3);
}

// "" when the child ended as the runner promises, else what went wrong.
std::string Judge(int status, int report, int codes[3]) {
    char reported = -1;
    bool finished = read(report, &reported, 1) == 1;
    close(report);
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        return sig == SIGALRM ? "still running past the wall-clock guard"
                              : "killed by signal " + std::to_string(sig);
    }
    int code = WEXITSTATUS(status);
    if (!finished || reported != code)
        return "ended with exit code " + std::to_string(code) +
               " before the runner finished (a sanitizer report?)";
    if (code < 0 || code > 2) return "exit code " + std::to_string(code);
    ++codes[code];
    return "";
}

struct Running {
    int index;
    std::string seedName;
    std::string text;
    int report;  // read end of the child's pipe
};

}  // namespace

// In a sanitizer build, any report ends the mutant's process with an exit code
// the runner never uses (ignored by a build without sanitizers).
extern "C" const char* __asan_default_options() {
    return "exitcode=86";
}
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:exitcode=86";
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: scenario_fuzz_smoke FOLDER [--mutants N] [--seed S] "
                     "[--deadline SECONDS] [--jobs N]\n";
        return 2;
    }
    fs::path folder = argv[1];
    int mutants = 3000;
    unsigned seed = 20260101;
    double deadline = 120;
    int jobs = 4;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--mutants")
            mutants = std::stoi(argv[i + 1]);
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::stoul(argv[i + 1]));
        else if (a == "--deadline")
            deadline = std::stod(argv[i + 1]);
    }

    std::vector<Seed> seeds;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".scenario") {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            seeds.push_back({entry.path().filename().string(), text.str()});
        }
    std::sort(seeds.begin(), seeds.end(),
              [](const Seed& a, const Seed& b) { return a.name < b.name; });
    if (seeds.empty()) {
        std::cerr << folder.string() << ": no *.scenario files to mutate\n";
        return 2;
    }

    Mutator mutator(seed);
    auto start = std::chrono::steady_clock::now();
    int run = 0, failures = 0, codes[3] = {0, 0, 0};
    std::map<pid_t, Running> running;
    auto reapOne = [&] {
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end()) return;
        std::string problem = Judge(status, it->second.report, codes);
        if (!problem.empty()) {
            ++failures;
            fs::path kept =
                fs::temp_directory_path() / ("scenario-fuzz-" + std::to_string(seed) + "-" +
                                             std::to_string(it->second.index) + ".scenario");
            std::ofstream(kept, std::ios::binary) << it->second.text;
            std::cout << "mutant " << it->second.index << " of " << it->second.seedName << ": "
                      << problem << " (kept as " << kept.string() << ")\n";
        }
        running.erase(it);
    };
    for (int i = 0; i < mutants; ++i) {
        std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() > deadline) break;
        const Seed& s = seeds[static_cast<size_t>(i) % seeds.size()];
        std::string text = mutator.Mutate(s.text);
        while (static_cast<int>(running.size()) >= jobs) reapOne();
        int report = -1;
        pid_t pid = StartMutant(text, s.name, folder, 10.0, report);
        if (pid < 0) {
            std::cout << "cannot fork\n";
            return 1;
        }
        running[pid] = {i, s.name, std::move(text), report};
        ++run;
    }
    while (!running.empty()) reapOne();
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    std::cout << run << " mutants of " << seeds.size() << " scenarios in " << spent.count()
              << " s (seed " << seed << "): exit 0 " << codes[0] << ", exit 1 " << codes[1]
              << ", exit 2 " << codes[2] << "; " << failures << " broke the runner\n";
    // A run cut so short that it tried almost nothing proves nothing.
    if (run < std::min(mutants, 100)) {
        std::cout << "too few mutants ran before the deadline\n";
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
