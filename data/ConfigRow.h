#pragma once
// One data row of a configuration table: its cells and the rules for reading them.
#include <string>
#include <vector>

class ConfigRow {
public:
    ConfigRow(std::vector<std::string> cells, int line) : cells_(std::move(cells)), line_(line) {}

    int Size() const { return static_cast<int>(cells_.size()); }
    // Line number in the table text, 1 being the header.
    int Line() const { return line_; }

    // The cell unchanged; empty beyond the end of the row.
    const std::string& Text(int i) const;
    // Numbers never fail: an unreadable cell is 0.
    int Int(int i) const;
    float Float(int i) const;
    // A "head" cell is cut at its first "_" so it may carry a label ("3_debris" reads 3).
    int Head(int i) const;

    // Splits at every separator, keeping empty pieces; no trimming, no quoting.
    static std::vector<std::string> Split(const std::string& text, const std::string& separator);

private:
    std::vector<std::string> cells_;
    int line_;
};
