/*
 * Converts between text and rows of string cells in three layouts. Header tables start with a
 * quoted separator line and end every cell with that separator. Blank tables split cells on runs
 * of blanks and TABs and skip '#' lines. Behaviour tables go through a tokenizer with quoted
 * literals, brackets as cells of their own and {…} groups that put several lines into one row.
 * Every parser reads through TableLineReader, which hands out LF-ended lines up to a length and
 * cuts each at its first NUL, and every parser clears rows first.
 */
#include "script/table_files.h"

// With text "abcdef\n", pos 0 and maxChars 4, this gives "abcd" and the next call continues at
// "ef\n". The limit compares the remaining length with maxChars, so pos + maxChars is only
// computed when it stays inside the text. The last line may lack an LF.
bool TableLineReader::Next(size_t maxChars, std::string_view& line) {
    if (pos >= text.size() || maxChars == 0) return false;
    size_t end = pos;
    const size_t limit = text.size() - pos < maxChars ? text.size() : pos + maxChars;
    while (end < limit && text[end] != '\n') ++end;
    if (end < limit) ++end;  // the LF belongs to the line
    line = text.substr(pos, end - pos);
    pos = end;
    // pos has already passed the whole line, so anything after a NUL is dropped rather than read
    // as the next line.
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);
    return true;
}

namespace {

// Every cell is followed by the separator, the last one included, and rows are joined by LF with
// none after the last: [["a","b"],["c"]] with ';' gives "a;b;\nc;".
std::string FormatRows(const TableRows& rows, char separator) {
    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) out += '\n';
        for (const std::string& cell : rows[r]) {
            out += cell;
            out += separator;
        }
    }
    return out;
}

}  // namespace

// Rows [["a","b"],["c"]] with ';' give "';'\na;b;\nc;". An empty table gives only "';'".
std::string FormatHeaderTable(const TableRows& rows, char separator) {
    std::string out;
    out += '\'';
    out += separator;
    out += '\'';
    if (!rows.empty()) out += '\n';
    out += FormatRows(rows, separator);
    return out;
}

std::string FormatBlankTable(const TableRows& rows) { return FormatRows(rows, ' '); }

void ParseHeaderTable(std::string_view text, char& separator, TableRows& rows) {
    rows.clear();
    TableLineReader reader(text);
    std::string_view line;
    // The header is read with its own length cap; line[1] is the character after the opening
    // quote.
    if (!reader.Next(kTableHeaderChars, line)) return;
    // A header too short to hold a separator keeps the one the table had.
    if (line.size() >= 2 && line[1] != '\n') separator = line[1];

    // A CR drops the rest of a cell up to the next separator, and an empty line still makes an
    // empty row. With ';', "a;b\r\n" gives ["a","b"], and "a;;" gives ["a",""].
    while (reader.Next(line)) {
        TableRow& row = rows.emplace_back();
        std::string collected;
        bool dropping = false;
        for (char c : line) {
            if (c == '\n') break;
            if (c == separator) {
                row.push_back(collected);
                collected.clear();
                dropping = false;
            } else if (c == '\r') {
                dropping = true;
            } else if (!dropping) {
                collected += c;
            }
        }
        // Text after the last separator is kept only when it is not empty, so "a;" and "a" both
        // give ["a"].
        if (!collected.empty()) row.push_back(collected);
    }
}

namespace {

bool IsGap(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Blanks, TABs and the line end alone; the CR of a CR LF end is a blank,
// so a file's rows do not depend on how its lines end.
bool IsBlankLine(std::string_view line) {
    for (char c : line)
        if (!IsGap(c) && c != '\n') return false;
    return true;
}

}  // namespace

// A line that is blank or starts with '#' makes no row. A gap before the first word yields an
// empty first cell: "  a b" gives ["","a","b"]. Gaps at the line's end add nothing.
void ParseBlankTable(std::string_view text, TableRows& rows) {
    rows.clear();
    TableLineReader reader(text);
    std::string_view line;
    while (reader.Next(line)) {
        if (IsBlankLine(line) || line[0] == '#') continue;
        TableRow& row = rows.emplace_back();
        std::string collected;
        bool inGap = false;
        for (char c : line) {
            if (c == '\n') break;
            if (IsGap(c)) {
                inGap = true;
            } else {
                if (inGap) {
                    row.push_back(collected);
                    collected.clear();
                    inGap = false;
                }
                collected += c;
            }
        }
        if (!collected.empty()) row.push_back(collected);
    }
}

namespace {

// The behaviour tokenizer's states, as its messages number them.
enum BehaviourState : int { BETWEEN = 0, IN_WORD = 1, AFTER_TOKEN = 2, IN_LITERAL = 3 };

constexpr const char* kOpenTwice = "\"{\" not closed before";
constexpr const char* kCloseUnopenedBetween = " \"}\" not opened before";
constexpr const char* kCloseUnopened = "\"}\" not opened before";
constexpr const char* kLiteralEnd = "unexpected end within literal";
constexpr const char* kOpenAtEnd = "\"{\" not closed on the end";

// CR counts as a separator, so CR LF line ends add no cells.
bool IsTokenSeparator(char c) { return c == ' ' || c == '\t' || c == ';' || c == ',' || c == '\r'; }
bool IsBracket(char c) { return c == '(' || c == ')'; }

// state, groupOpen and the row list persist across Line calls. Outside a group, each line opens a
// new row at its first token; inside a {…} group, every token up to '}' goes into the one row the
// '{' opened.
class BehaviourTokenizer {
public:
    BehaviourTokenizer(TableRows& rows, BehaviourError& error) : rows(rows), error(error) {}

    // Scans one line; false on a syntax error.
    bool Line(std::string_view line) {
        token.clear();
        size_t i = 0;
        // The line ends at its LF or at its NUL (the end of the view).
        auto at = [&](size_t k) -> char { return k < line.size() ? line[k] : '\0'; };
        for (;;) {
            const char c = at(i);
            const bool end = c == '\n' || c == '\0';
            switch (state) {
            case BETWEEN:
                if (IsTokenSeparator(c)) {
                    ++i;
                } else if (c == '{') {
                    if (groupOpen) return Fail(kOpenTwice);
                    groupOpen = true;
                    NewRow();
                    ++i;
                } else if (c == '}') {
                    if (!groupOpen) return Fail(kCloseUnopenedBetween);
                    groupOpen = false;
                    // A '}' ends scanning of the line, and whatever follows it is ignored.
                    return true;
                } else if (IsBracket(c)) {
                    // The bracket is not consumed here. IN_WORD adds the still-empty token, and
                    // AFTER_TOKEN then emits the bracket as a cell, so "(a)" gives
                    // ["","(","a",")"].
                    if (!groupOpen) NewRow();
                    state = IN_WORD;
                } else if (c == '#' || end) {
                    return true;
                } else if (c == '"') {
                    if (!groupOpen) NewRow();
                    // The literal keeps its opening quote but not the closing one: "ab" in quotes
                    // becomes the cell with a quote followed by ab.
                    token.assign(1, '"');
                    state = IN_LITERAL;
                    ++i;
                } else {
                    if (!groupOpen) NewRow();
                    // The character is left for IN_WORD to collect.
                    state = IN_WORD;
                }
                break;
            case IN_WORD:
                if (IsTokenSeparator(c)) {
                    AddToken();
                    state = AFTER_TOKEN;
                    ++i;
                } else if (c == '{') {
                    if (groupOpen) return Fail(kOpenTwice);
                    groupOpen = true;
                    AddToken();
                    state = AFTER_TOKEN;
                    ++i;
                } else if (c == '}') {
                    if (!groupOpen) return Fail(kCloseUnopened);
                    groupOpen = false;
                    AddToken();
                    return true;
                } else if (IsBracket(c)) {
                    AddToken();
                    state = AFTER_TOKEN;
                } else if (end || c == '#') {
                    AddToken();
                    state = BETWEEN;
                    return true;
                } else if (c == '"') {
                    AddToken();
                    token.assign(1, '"');
                    state = IN_LITERAL;
                    ++i;
                } else {
                    token += c;
                    ++i;
                }
                break;
            case AFTER_TOKEN:
                if (IsTokenSeparator(c)) {
                    ++i;
                } else if (IsBracket(c)) {
                    // A bracket after a token becomes a one-character cell of its own.
                    AddCell(std::string(1, c));
                    ++i;
                } else if (end || c == '#') {
                    state = BETWEEN;
                    return true;
                } else if (c == '{') {
                    if (groupOpen) return Fail(kOpenTwice);
                    groupOpen = true;
                    ++i;
                } else if (c == '}') {
                    if (!groupOpen) return Fail(kCloseUnopened);
                    groupOpen = false;
                    return true;
                } else if (c == '"') {
                    token.assign(1, '"');
                    state = IN_LITERAL;
                    ++i;
                } else {
                    // The character is not consumed; IN_WORD collects it into a fresh token.
                    token.clear();
                    state = IN_WORD;
                }
                break;
            default:  // IN_LITERAL
                // A literal cannot span lines: reaching LF or the end of the view inside one is an
                // error.
                if (end) return Fail(kLiteralEnd);
                if (c == '"') {
                    AddToken();
                    state = AFTER_TOKEN;
                } else {
                    token += c;
                }
                ++i;
                break;
            }
        }
    }

    // Only a group still open after the last line is an error here.
    bool Finish() {
        if (groupOpen) return Fail(kOpenAtEnd);
        return true;
    }

private:
    void NewRow() { rows.emplace_back(); }
    void AddCell(std::string cell) {
        // Every path that makes a cell has begun a row first; a stray cell
        // would still get a row of its own rather than be lost.
        if (rows.empty()) NewRow();
        rows.back().push_back(std::move(cell));
    }
    void AddToken() { AddCell(token); }
    // Records the message and the state number that the error report shows.
    bool Fail(const char* message) {
        error.message = message;
        error.state = state;
        return false;
    }

    TableRows& rows;
    BehaviourError& error;
    std::string token;
    int state = BETWEEN;
    bool groupOpen = false;
};

}  // namespace

// Stops at the first line that fails, leaving rows with what was parsed before it.
bool ParseBehaviourTable(std::string_view text, TableRows& rows, BehaviourError& error) {
    rows.clear();
    BehaviourTokenizer tokenizer(rows, error);
    TableLineReader reader(text);
    std::string_view line;
    while (reader.Next(line))
        if (!tokenizer.Line(line)) return false;
    return tokenizer.Finish();
}
