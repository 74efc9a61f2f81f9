// Builds the folder include graph of the product code and fails on any cycle.
//
//   include_cycles ROOT FOLDER...
//
// Every `#include "X/..."` in a source file under ROOT/FOLDER, where X is another listed folder, is
// an edge FOLDER -> X. The folders of each strongly connected component with more than one folder
// form a cycle; for each such cycle every include that takes part in it is printed as
// "file:line: #include "..."", and the exit code is 1.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One sighting of a cross-folder include. Each edge of Graph keeps a list of these, so a cycle can
// be reported line by line.
struct Include {
    std::string where;  // file:line
    std::string path;
};

using Graph = std::map<std::string, std::map<std::string, std::vector<Include>>>;

bool IsSource(const fs::path& p) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".inl"};
    return kExtensions.count(p.extension().string()) > 0;
}

Graph Scan(const fs::path& root, const std::set<std::string>& folders) {
    // The first group stops at the first slash and the second takes the rest: "ui/menu/Bar.h"
    // gives ui and menu/Bar.h. An include in angle brackets, or one without a slash, does not
    // match and adds no edge.
    static const std::regex kInclude(R"(^\s*#\s*include\s*\"([^\"/]+)/([^\"]+)\")");
    Graph graph;
    for (const std::string& folder : folders) {
        // The bare subscript creates the key even for a folder with no outgoing edge. Components
        // looks up each target with at(), which would throw if a listed folder had no key.
        graph[folder];
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) {
            std::cerr << "include_cycles: no folder " << dir << "\n";
            std::exit(2);
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
        // Directory iteration has no fixed order; sorting keeps the printed includes the same from
        // run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, kInclude)) continue;
                const std::string target = m[1];
                // Own-folder includes are dropped here, so the graph holds no self edges and a
                // component of one folder is never a cycle.
                if (target == folder || !folders.count(target)) continue;
                graph[folder][target].push_back(
                    {fs::relative(file, root).string() + ":" + std::to_string(number), m[1].str() + "/" + m[2].str()});
            }
        }
    }
    return graph;
}

// Tarjan's strongly connected components, each sorted, in a stable order.
std::vector<std::vector<std::string>> Components(const Graph& graph) {
    // index is the order of first visit, and its presence marks a folder as visited; low is the
    // smallest index found reachable through folders still on the stack.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> out;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, _] : graph.at(v)) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                // A visited folder that is off the stack belongs to a finished component. Letting
                // it lower low[v] could keep v from being recognised as the root of its own.
                low[v] = std::min(low[v], index[w]);
            }
        }
        // Only the first visited folder of a component keeps low equal to index. With A -> B and B
        // -> A, A gets 0 and B gets 1; B's low drops to 0, so B returns here and stays stacked
        // until A pops both.
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        std::sort(component.begin(), component.end());
        out.push_back(component);
    };
    for (const auto& [v, _] : graph)
        if (!index.count(v)) visit(v);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: include_cycles ROOT FOLDER...\n";
        return 2;
    }
    const fs::path root = argv[1];
    const std::set<std::string> folders(argv + 2, argv + argc);
    const Graph graph = Scan(root, folders);

    int cycles = 0;
    for (const auto& component : Components(graph)) {
        if (component.size() < 2) continue;
        ++cycles;
        const std::set<std::string> members(component.begin(), component.end());
        std::cout << "include cycle among:";
        for (const std::string& f : component) std::cout << " " << f;
        std::cout << "\n";
        for (const std::string& from : component)
            for (const auto& [to, includes] : graph.at(from)) {
                // An edge that leaves the component cannot lie on a cycle, so it is left out of
                // the report.
                if (!members.count(to)) continue;
                std::cout << "  " << from << " -> " << to << "\n";
                for (const Include& i : includes) std::cout << "    " << i.where << ": #include \"" << i.path << "\"\n";
            }
    }
    if (cycles == 0) {
        std::cout << "no include cycle among " << folders.size() << " folders\n";
        return 0;
    }
    std::cout << cycles << " include cycle(s); a folder may only include the folders below it (README, Layers)\n";
    return 1;
}
