// The "db" script class: the table operations, its method table and
// dispatcher, and its loading and saving through the table file formats.
#include "script/table_class.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "foundation/fatal.h"
#include "foundation/file_io.h"
#include "script/arg_ops.h"
#include "script/interpreter.h"
#include "script/method_table.h"
#include "script/vector_class.h"

namespace {

// Builds the line "failed to <what> <path>" and ends through FatalExit with code 1; callers need
// no path after it.
[[noreturn]] void FailedTo(const char* what, const char* path) {
    std::string out = "failed to ";
    out += what;
    out += ' ';
    out += path;
    out += '\n';
    FatalExit(out, 1);
}

// Lets Save tell a file that could not be opened apart from one whose text or commit failed, so
// each gets its own message.
enum class SaveResult { SAVED, NOT_OPENED, NOT_WRITTEN };

// Replaces the file with the text. The writer is gone when this returns,
// and with it any temporary file of a save that failed.
SaveResult WriteTableFile(const char* path, const std::string& text) {
    AtomicFileWriter out(path);
    if (!out.Open()) return SaveResult::NOT_OPENED;
    // Empty text writes nothing, so fwrite's count is not checked for it; otherwise every byte
    // must go through.
    const bool written =
        text.empty() || std::fwrite(text.data(), 1, text.size(), out.Stream()) == text.size();
    // The && means Commit runs only after a full write; a short write and a failed commit both
    // give NOT_WRITTEN.
    return written && out.Commit() ? SaveResult::SAVED : SaveResult::NOT_WRITTEN;
}

}  // namespace

// The name is set before Init, so a new table starts with no rows and a blank as its separator.
asmClassDB::asmClassDB(asmClass* cls, const char* name) : asmScriptClass(cls) {
    SetName(name);
    Init();
}

asmClassDB::~asmClassDB() { Free(); }

// Only the separator survives a plain Free; Init also resets it to a blank, which is what header
// saves write and header loads may replace.
void asmClassDB::Init() {
    rows.clear();
    separator = ' ';
}

void asmClassDB::Free() { rows.clear(); }

// Unlike SetCell, which ignores a bad row, a bad row here ends the program with code 1.
int asmClassDB::GetColsNo(int row) const {
    if (RowOutOfRange(row))
        FatalExit("asmClassDB::GetColsNo: row behind range " + std::to_string(row) + "\n", 1);
    return Row(row).Size();
}

// Rows are held through unique_ptr, so swapping or erasing rows moves pointers and never copies
// cells. A row added at the front shifts every earlier index up by one.
void asmClassDB::AddRow() { rows.push_back(std::make_unique<ddVector<ddString>>()); }

void asmClassDB::AddRowBegin() { rows.insert(rows.begin(), std::make_unique<ddVector<ddString>>()); }

// Ends the program with the table's name, the script method's name and the offending row, for
// example "asmClassDB::t->Add: row behind range 7".
void asmClassDB::AddOutOfRange(const char* which, int row) const {
    std::string out = "asmClassDB::";
    out += GetName() ? GetName() : "";
    out += "->";
    out += which;
    out += ": row behind range ";
    out += std::to_string(row);
    out += '\n';
    FatalExit(out, 1);
}

// A negative row appends a new row and fills that. On a 3-row table, AddCell(-1, "x") makes row 3
// hold ["x"]. A row at or past the count is fatal, and null text becomes an empty cell.
void asmClassDB::AddCell(int row, const char* text) {
    if (row < 0) {
        AddRow();
        row = GetRowsNo() - 1;
    }
    if (row >= GetRowsNo()) AddOutOfRange("Add", row);
    Row(row).Add(ddString(text ? text : ""));
}

// Same row rules as AddCell, but the cell goes before the row's first cell, so every later column
// index grows by one.
void asmClassDB::AddCellBegin(int row, const char* text) {
    if (row < 0) {
        AddRow();
        row = GetRowsNo() - 1;
    }
    if (row >= GetRowsNo()) AddOutOfRange("AddBegin", row);
    Row(row).AddBegin(ddString(text ? text : ""));
}

// Writes the message, then the whole table, to standard output and ends with code 1, so the script
// author sees the data the bad index was aimed at.
void asmClassDB::GetCellFailure(const std::string& message) const {
    std::fwrite(message.data(), 1, message.size(), stdout);
    Print();
    FatalExit("\n", 1);
}

// The name is copied once so both messages can use it. Both range failures end the program, so the
// returned reference always names an existing cell.
const ddString& asmClassDB::GetCell(int row, int col) const {
    const std::string name = GetName() ? GetName() : "";
    if (RowOutOfRange(row)) {
        GetCellFailure("\ndb " + name + " error: wrong row: " + std::to_string(row) +
                       " rowsno: " + std::to_string(GetRowsNo()) + "\n");
    }
    if (ColOutOfRange(row, col)) {
        GetCellFailure("\ndb " + name + " error: wrong col: " + std::to_string(col) +
                       " row: " + std::to_string(row) + " colsno: " + std::to_string(Row(row).Size()) + "\n");
    }
    return Row(row).Get(col);
}

// A bad row is ignored without a message; what a bad column does is left to the row's SetAt.
void asmClassDB::SetCell(int row, int col, const char* text) {
    if (RowOutOfRange(row)) return;
    Row(row).SetAt(col, ddString(text ? text : ""));
}

void asmClassDB::RemoveCell(int row, int col) {
    if (RowOutOfRange(row) || ColOutOfRange(row, col)) return;
    Row(row).RemoveAt(col);
}

// A row of 5 cells, col 3 and n 10 removes the cells at index 3 twice, because each removal shifts
// the next cell into col. It then stops with the row at 3 cells.
void asmClassDB::RemoveCells(int row, int col, int n) {
    if (n < 1 || col < 0 || RowOutOfRange(row)) return;
    // Stops at the end of the row: further removals would find nothing.
    for (int k = 0; k < n && col < Row(row).Size(); ++k) RemoveCell(row, col);
}

// Every later row moves down by one index.
void asmClassDB::RemoveRow(int row) {
    if (RowOutOfRange(row)) return;
    rows.erase(rows.begin() + row);
}

// Only the two row pointers trade places; swapping a row with itself or naming a row out of range
// does nothing.
void asmClassDB::SwapRows(int i, int j) {
    if (RowOutOfRange(i) || RowOutOfRange(j) || i == j) return;
    std::swap(rows[static_cast<size_t>(i)], rows[static_cast<size_t>(j)]);
}

// Discards every row and resets the separator through Init, then fills the table with "0" cells.
// SetSize(2, 3) gives two rows of three "0" cells; a count of zero or less gives no rows or no
// cells.
void asmClassDB::SetSize(int rowCount, int colCount) {
    Free();
    Init();
    const ddString zero("0");
    for (int r = 0; r < rowCount; ++r) {
        AddRow();
        for (int c = 0; c < colCount; ++c) rows.back()->Add(zero);
    }
}

// Only the first cell of each row is compared, rows without cells are skipped, and the first match
// wins; -1 means none. Null text looks for an empty first cell.
int asmClassDB::FindByRow(const char* text) const {
    const char* wanted = text ? text : "";
    for (int r = 0; r < GetRowsNo(); ++r)
        if (Row(r).Size() > 0 && Row(r).Get(0) == wanted) return r;
    return -1;
}

void asmClassDB::Compact() {
    for (auto& row : rows)
        for (int c = 0; c < row->Size(); ++c) row->Get(c).Compact();
}

// Writes a header line, then each row after its index, then a final LF; GetCellFailure uses it to
// show the table before ending.
void asmClassDB::Print() const {
    std::string out = "data base ";
    out += GetName() ? GetName() : "";
    out += ":\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    for (int r = 0; r < GetRowsNo(); ++r) {
        std::string head = "row: " + std::to_string(r) + " ";
        std::fwrite(head.data(), 1, head.size(), stdout);
        Row(r).Print();
    }
    std::fputc('\n', stdout);
}

// Copies the cells into plain strings, with null text as empty strings, for the format functions.
TableRows asmClassDB::ToRows() const {
    TableRows out(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const ddVector<ddString>& row = *rows[r];
        out[r].reserve(static_cast<size_t>(row.Size()));
        for (int c = 0; c < row.Size(); ++c) {
            const char* s = row.Get(c).c_str();
            out[r].emplace_back(s ? s : "");
        }
    }
    return out;
}

// Calls Free but not Init, so the separator that Load may have just read from the file is kept.
void asmClassDB::FromRows(TableRows&& source) {
    Free();
    rows.reserve(source.size());
    for (TableRow& cells : source) {
        AddRow();
        for (const std::string& cell : cells) rows.back()->Add(ddString(cell.c_str()));
    }
}

// Header mode writes the quoted separator line and separator-ended cells; every other mode writes
// blank-separated cells. Either failure ends the program, and the old file stays as it was.
void asmClassDB::Save(const char* path, int mode) const {
    const std::string text =
        mode == MODE_HEADER ? FormatHeaderTable(ToRows(), separator) : FormatBlankTable(ToRows());
    // A save that cannot be completed leaves the old file in place.
    const SaveResult result = WriteTableFile(path, text);
    if (result == SaveResult::NOT_OPENED) FailedTo("open", path);
    if (result == SaveResult::NOT_WRITTEN) FailedTo("write", path);
}

// Clears the table before reading, and an unreadable file ends the program. Only header mode can
// take its separator from the file; script and behaviour modes reset it to a blank. A behaviour
// syntax error ends the program with the tokenizer's message and state number.
void asmClassDB::Load(const char* path, int mode) {
    Free();
    std::string text;
    if (!ReadWholeFile(path, text)) FailedTo("open", path);
    TableRows loaded;
    switch (mode) {
    case MODE_HEADER:
        ParseHeaderTable(text, separator, loaded);
        break;
    case MODE_SCRIPT:
        separator = ' ';
        ParseBlankTable(text, loaded);
        break;
    default: {
        separator = ' ';
        BehaviourError error;
        if (!ParseBehaviourTable(text, loaded, error)) {
            std::string out = GetName() ? GetName() : "";
            out += ": db.loadbeh error: ";
            out += error.message;
            out += " state: ";
            out += std::to_string(error.state);
            out += " \n";
            FatalExit(out, 1);
        }
        break;
    }
    }
    // The rows are parsed into a local first and moved into the table only after a parse has
    // finished.
    FromRows(std::move(loaded));
}

// The script methods: each name with its built-in index and handler.
struct asmClassDB::ScriptMethods {
    // Each handler takes its arguments off in reverse order, so add gets text first and then row:
    // a script passes the row first. The int parameter is unused by every handler.
    static void Add(asmClassDB& self, asmInterpreter& m, int) {
        ddString text = PopArgString(m);
        int row = PopArgInt(m);
        self.AddCell(row, text.c_str());
    }
    static void Get(asmClassDB& self, asmInterpreter& m, int) {
        int col = PopArgInt(m);
        int row = PopArgInt(m);
        const char* s = self.GetCell(row, col).c_str();
        PushString(m, s ? s : "");
    }
    static void Set(asmClassDB& self, asmInterpreter& m, int) {
        ddString text = PopArgString(m);
        int col = PopArgInt(m);
        int row = PopArgInt(m);
        self.SetCell(row, col, text.c_str());
    }
    static void SetSeparator(asmClassDB& self, asmInterpreter& m, int) {
        // An empty text would make the NUL the separator, which no loaded
        // line can hold: the separator is kept instead.
        std::string s = PopText(m);
        if (!s.empty()) self.SetSeparator(s[0]);
    }
    static void SetSize(asmClassDB& self, asmInterpreter& m, int) {
        int cols = PopArgInt(m);
        int rowCount = PopArgInt(m);
        self.SetSize(rowCount, cols);
    }
    static void FindByRow(asmClassDB& self, asmInterpreter& m, int) {
        ddString text = PopArgString(m);
        PushInt(m, self.FindByRow(text.c_str()));
    }
    static void CopyToVector(asmClassDB& self, asmInterpreter& m, int) {
        int row = PopArgInt(m);
        std::string name = PopText(m);
        asmClassVector* vector = FindVectorNamed(m, "db copyvec", name.c_str());
        if (self.RowOutOfRange(row)) {
            FatalExit("db copy vec index out of range " + std::to_string(row) + " " +
                          std::to_string(self.GetRowsNo()) + "\n",
                      1);
        }
        // The vector's strings are replaced by a copy of the row; copyvec takes the vector's name
        // before the row.
        vector->Strings() = self.Row(row);
    }
    static void SwapRows(asmClassDB& self, asmInterpreter& m, int) {
        // Swapping is symmetric, so the order i and j come off in does not matter.
        int i = PopArgInt(m);
        int j = PopArgInt(m);
        self.SwapRows(i, j);
    }
    static void RemoveAt(asmClassDB& self, asmInterpreter& m, int) {
        int col = PopArgInt(m);
        int row = PopArgInt(m);
        self.RemoveCell(row, col);
    }
    static void RemoveCells(asmClassDB& self, asmInterpreter& m, int) {
        int n = PopArgInt(m);
        int col = PopArgInt(m);
        int row = PopArgInt(m);
        self.RemoveCells(row, col, n);
    }
    static void RowInRange(asmClassDB& self, asmInterpreter& m, int) {
        int row = PopArgInt(m);
        // Pushes 1 for a row that exists and 0 otherwise, so scripts can check before calling the
        // fatal get.
        PushInt(m, self.RowOutOfRange(row) ? 0 : 1);
    }
    static void AddInFront(asmClassDB& self, asmInterpreter& m, int) {
        ddString text = PopArgString(m);
        int row = PopArgInt(m);
        self.AddCellBegin(row, text.c_str());
    }
    static void CopyFromVector(asmClassDB& self, asmInterpreter& m, int) {
        int row = PopArgInt(m);
        std::string name = PopText(m);
        asmClassVector* vector = FindVectorNamed(m, "db getvec", name.c_str());
        if (self.RowOutOfRange(row)) {
            FatalExit("db get vec index out of range " + std::to_string(row) + " " +
                          std::to_string(self.GetRowsNo()) + "\n",
                      1);
        }
        self.Row(row) = vector->Strings();
    }
    // Each entry pairs a script name with the built-in index it is dispatched by and its handler.
    // The 26 entries run in index order from 0 to 25, and the static_assert below holds their
    // count. An index with no entry goes to kUnknown, whose message carries the number.
    static constexpr MethodRow<asmClassDB> kRows[] = {
        {"add", 0, Add},
        {"get", 1, Get},
        {"set", 2, Set},
        {"getrowsno", 3, [](asmClassDB& self, asmInterpreter& m, int) { PushInt(m, self.GetRowsNo()); }},
        {"getcolsno", 4,
         [](asmClassDB& self, asmInterpreter& m, int) { PushInt(m, self.GetColsNo(PopArgInt(m))); }},
        {"free", 5, [](asmClassDB& self, asmInterpreter&, int) { self.Free(); }},
        {"load", 6,
         [](asmClassDB& self, asmInterpreter& m, int) { self.Load(PopText(m).c_str(), MODE_HEADER); }},
        {"save", 7,
         [](asmClassDB& self, asmInterpreter& m, int) { self.Save(PopText(m).c_str(), MODE_HEADER); }},
        {"print", 8, [](asmClassDB& self, asmInterpreter&, int) { self.Print(); }},
        {"setseparator", 9, SetSeparator},
        {"setsize", 10, SetSize},
        {"addrow", 11,
         [](asmClassDB& self, asmInterpreter& m, int) {
             // Pushes the new row count, which is the new row's index plus one.
             self.AddRow();
             PushInt(m, self.GetRowsNo());
         }},
        {"findbyrow", 12, FindByRow},
        {"copyvec", 13, CopyToVector},
        {"loadscript", 14,
         [](asmClassDB& self, asmInterpreter& m, int) { self.Load(PopText(m).c_str(), MODE_SCRIPT); }},
        {"swap", 15, SwapRows},
        {"removeat", 16, RemoveAt},
        {"removen", 17, RemoveCells},
        {"rowinrange", 18, RowInRange},
        {"loadbeh", 19,
         [](asmClassDB& self, asmInterpreter& m, int) { self.Load(PopText(m).c_str(), MODE_BEHAVIOUR); }},
        {"readonly", 20, [](asmClassDB& self, asmInterpreter&, int) { self.Compact(); }},
        {"addbegin", 21, AddInFront},
        {"addbeginrow", 22,
         [](asmClassDB& self, asmInterpreter& m, int) {
             // The new row is at index 0, yet the count is what gets pushed, as with addrow.
             self.AddRowBegin();
             PushInt(m, self.GetRowsNo());
         }},
        {"savescript", 23,
         [](asmClassDB& self, asmInterpreter& m, int) { self.Save(PopText(m).c_str(), MODE_SCRIPT); }},
        {"removerow", 24, [](asmClassDB& self, asmInterpreter& m, int) { self.RemoveRow(PopArgInt(m)); }},
        {"getvec", 25, CopyFromVector},
    };
    static_assert(std::size(kRows) == 26);
    static constexpr UnknownMethod kUnknown{"db unknown built in method %d\n", OnUnknown::End};
    static constexpr MethodTable<asmClassDB> kTable{kRows, kUnknown};
};

// Explicitly instantiates the script-class template for this table, with asmClassObj as its second
// argument.
template class asmScriptClass<asmClassDB, asmClassObj>;
