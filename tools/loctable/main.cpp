// loctable: turns the readable localisation source (tab-separated, UTF-8) into the game's table:
// a header of column names, then one line per key with a Base64 cell per language, CRLF line ends.
//
//   loctable SOURCE TABLE           write TABLE
//   loctable --check SOURCE TABLE   exit 1 when TABLE differs from what SOURCE gives
#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Problem {
    // Counted from 1 within the source being read, not across all sources.
    int line;
    std::string text;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    // getline yields nothing after a final tab, so the empty last cell is added by hand.
    // "key<tab>" thus has two cells, and the row is reported for its empty text instead of a wrong
    // cell count.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

// \n line break, \t tab, \s space, \\ backslash.
std::optional<std::string> Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        // Moves on to the character after the backslash; a backslash at the very end has none and
        // is an error.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 's':
                out.push_back(' ');
                break;
            case '\\':
                out.push_back('\\');
                break;
            default:
                // Unknown escapes are refused instead of copied, so a typing error shows up as a
                // problem on its line.
                return std::nullopt;
        }
    }
    return out;
}

// The form lookups use: spaces removed, ASCII letters lower-cased.
std::string NormaliseKey(const std::string& key) {
    // "Sea Bass" and "seabass" become the same key, so the second one counts as a duplicate. Bytes
    // outside A to Z, including those of multi-byte UTF-8 characters, pass unchanged.
    std::string out;
    for (char c : key) {
        if (c == ' ') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

std::string Base64(const std::string& text) {
    // Four characters for every started group of three bytes, plus the zero that EVP_EncodeBlock
    // appends: 4 bytes of text need 8 + 1. The returned length leaves out that zero, and the
    // resize cuts it off.
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Builds one table from one or more sources. Call BeginFile before each source, then Line for each
// of its lines in order, and look at problems() before the next BeginFile, which clears them. The
// header, the keys and the table carry over, so a key repeated in a later source is still a
// duplicate.
class Builder {
public:
    void Line(int number, std::string line) {
        // Lines are split at LF only, so sources with CRLF ends still carry the CR here; left in
        // place it would become part of the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') return;
        auto cells = SplitTabs(line);
        // Zero means that no header has been accepted yet. After a refused header it stays zero
        // and the next line is tried as one; main gives up on any problem, so that table is not
        // used.
        if (columns_ == 0) {
            Header(number, cells);
            header_ = cells;
            expectHeader_ = false;
        } else if (expectHeader_) {
            // Every further source starts with the same header line.
            expectHeader_ = false;
            // Names and order must both agree, because rows are appended by position under the
            // first header.
            if (cells != header_) Fail(number, "the header differs from the first source's");
        } else {
            Row(number, cells);
        }
    }
    // Starts reading the next source file; its first line is its header.
    void BeginFile() {
        // False for the first source, whose header is taken through the columns_ == 0 branch
        // instead.
        expectHeader_ = columns_ != 0;
        problems_.clear();
    }
    const std::vector<Problem>& problems() const { return problems_; }
    const std::string& table() const { return table_; }
    size_t keys() const { return keys_.size(); }

private:
    void Header(int number, const std::vector<std::string>& cells) {
        if (cells.size() < 2) return Fail(number, "the header needs a key column and a language column");
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].empty() || cells[i].find(',') != std::string::npos)
                return Fail(number, "column names must be non-empty and free of commas");
            if (i) table_ += ',';
            table_ += cells[i];
        }
        table_ += "\r\n";
        columns_ = cells.size();
    }

    void Row(int number, const std::vector<std::string>& cells) {
        if (cells.size() != columns_)
            return Fail(number, "expected " + std::to_string(columns_) + " cells, found " +
                                    std::to_string(cells.size()));
        auto key = Unescape(cells[0]);
        if (!key) return Fail(number, "bad escape in the key");
        std::string normal = NormaliseKey(*key);
        // The key is written as plain text, where a comma would shift the cells after it. The
        // texts need no such check, as Base64 contains no comma or line break.
        if (normal.empty() || normal.find_first_of(",\r") != std::string::npos)
            return Fail(number, "a key must be non-empty and free of commas");
        // The insert both tests and records the key, in the form lookups use.
        if (!keys_.insert(normal).second) return Fail(number, "duplicate key " + normal);
        // The row is put together separately and joined to the table only when each cell is good,
        // so a failure leaves no half row behind.
        std::string row = normal;
        for (size_t i = 1; i < cells.size(); ++i) {
            auto text = Unescape(cells[i]);
            if (!text) return Fail(number, "bad escape in column " + std::to_string(i + 1));
            if (text->empty())
                return Fail(number, "empty text for " + normal + " in column " + std::to_string(i + 1));
            row += ',';
            row += Base64(*text);
        }
        table_ += row + "\r\n";
    }

    void Fail(int line, std::string text) { problems_.push_back({line, std::move(text)}); }

    size_t columns_ = 0;
    std::vector<std::string> header_;
    bool expectHeader_ = false;
    std::set<std::string> keys_;
    std::string table_;
    std::vector<Problem> problems_;
};

// Binary mode keeps line ends exact, which the byte-for-byte check in main depends on. No value
// means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Usage() {
    std::cerr << "usage: loctable [--check] SOURCE [SOURCE...] TABLE\n";
    return 2;
}

}  // namespace

// Returns 0 on success, 1 when a file, its content or the comparison fails, and 2 for wrong
// arguments. The last argument is the table and the ones before it are sources, merged in the
// order given.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool check = !args.empty() && args[0] == "--check";
    if (check) args.erase(args.begin());
    if (args.size() < 2) return Usage();
    const std::string tablePath = args.back();
    args.pop_back();
    const std::string sourcePath = args.front();

    Builder builder;
    for (const auto& path : args) {
        auto source = ReadFile(path);
        if (!source) {
            std::cerr << "loctable: cannot read " << path << "\n";
            return 1;
        }
        // Drops a UTF-8 byte order mark, which would otherwise stick to the first column name or
        // hide a leading '#'.
        if (source->rfind("\xEF\xBB\xBF", 0) == 0) source->erase(0, 3);
        builder.BeginFile();
        std::istringstream lines(*source);
        std::string line;
        // The number also grows for blank and comment lines that Line skips, so messages point at
        // the true line.
        for (int number = 1; std::getline(lines, line); ++number) builder.Line(number, line);
        for (const auto& p : builder.problems()) std::cerr << path << ":" << p.line << ": " << p.text << "\n";
        // All problems of one source are printed before stopping; later sources are then not read,
        // and the table on disk stays as it was.
        if (!builder.problems().empty()) return 1;
    }
    // Still empty when the sources held nothing but blank lines and comments.
    if (builder.table().empty()) {
        std::cerr << sourcePath << ": no header line\n";
        return 1;
    }

    if (check) {
        // A table that cannot be read has no value and so compares as different, giving the same
        // message as outdated content.
        if (ReadFile(tablePath) != builder.table()) {
            std::cerr << "loctable: " << tablePath << " does not match " << sourcePath
                      << "; rebuild it with: loctable " << sourcePath << " " << tablePath << "\n";
            return 1;
        }
        std::cout << "loctable: " << tablePath << " matches (" << builder.keys() << " keys)\n";
        return 0;
    }
    // The new table is written beside the old one and then renamed over it, so a failed write
    // leaves the old table intact.
    std::string tmp = tablePath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << builder.table();
        // Flushing here brings out write errors, such as a full disk, before the rename. The
        // closing brace below then closes the file, so it is complete when it is moved.
        if (!out.flush()) {
            std::cerr << "loctable: cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), tablePath.c_str()) != 0) {
        std::cerr << "loctable: cannot replace " << tablePath << "\n";
        return 1;
    }
    std::cout << "loctable: wrote " << tablePath << " (" << builder.keys() << " keys)\n";
    return 0;
}
