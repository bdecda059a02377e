/*
 * A growable heap buffer of characters, with a NUL kept after the last one and a capacity that
 * grows in steps of 32. Every write that lengthens the text goes through CopyIn, which grows the
 * buffer through Reserve and copies aside a source that lies inside the buffer itself. Clear is
 * the only way back to no text. Edits either rewrite bytes in place or build the result in a
 * std::string and hand it to Assign. The char* copies the queries return are new arrays that the
 * caller owns.
 */
#include "foundation/dd_string.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// One scratch buffer serves the formatting appends; its content is copied
// into the string at once.
char g_scratch[64];
}  // namespace

// The moved-from string is left without text, so its destructor frees nothing.
ddString::ddString(ddString&& other) noexcept
    : data(other.data), length(other.length), capacity(other.capacity) {
    other.data = nullptr;
    other.length = 0;
    other.capacity = 0;
}

ddString::~ddString() { Clear(); }

ddString& ddString::operator=(const ddString& other) {
    // A source without text leaves this one without text too, because Assign of null clears.
    if (this != &other) Assign(other.data);
    return *this;
}

ddString& ddString::operator=(ddString&& other) noexcept {
    if (this != &other) {
        // The old buffer is freed before the other one's is taken over, and the other is emptied
        // so that the buffer has one owner.
        Clear();
        data = other.data;
        length = other.length;
        capacity = other.capacity;
        other.data = nullptr;
        other.length = 0;
        other.capacity = 0;
    }
    return *this;
}

// After this HasText is false, which is not the same as an empty text.
void ddString::Clear() {
    delete[] data;
    data = nullptr;
    length = 0;
    capacity = 0;
}

void ddString::Reserve(int n) {
    // Only the first length bytes are carried over, with a NUL after them, so a caller that keeps
    // a shorter prefix lowers length first, as CopyIn does.
    if (n <= capacity) return;
    char* buf = new char[n];
    if (data && length > 0) std::memcpy(buf, data, static_cast<size_t>(length));
    buf[length] = '\0';
    delete[] data;
    data = buf;
    capacity = n;
}

void ddString::CopyIn(const char* src, int to) {
    // A source inside our own buffer would dangle when the buffer grows.
    std::string keep;
    if (data && src >= data && src < data + capacity) {
        keep.assign(src);
        src = keep.c_str();
    }
    size_t n = std::strlen(src);
    int end = to + static_cast<int>(n);  // position of the NUL
    // For example, capacity 32 with end 100 grows to 32 + 68/32*32 + 32 = 128, and end 40 grows it
    // to 64; the new capacity always lies above end.
    if (end >= capacity) {
        // The bytes from `to` on are about to be overwritten, so Reserve need keep only those
        // before it.
        length = to < length ? to : length;
        // The capacity a step of 32 at a time would reach, in one move: a
        // long text then costs one copy, not one for every 32 bytes.
        Reserve(capacity + (end - capacity) / 32 * 32 + 32);
    }
    std::memcpy(data + to, src, n + 1);
    length = end;
}

void ddString::Assign(const char* s) {
    if (!s) {
        Clear();
        return;
    }
    // Resetting length first lets CopyIn treat the whole buffer as free, so growing copies none of
    // the old text.
    length = 0;
    CopyIn(s, 0);
}

// A null pointer clears to no text, not to an empty text.
void ddString::SetFrom(const ddString* other) {
    if (!other) {
        Clear();
        return;
    }
    *this = *other;
}

void ddString::AssignRight(const ddString& src, int off, int n) {
    // off counts from the end: for src "abcdefghij" with off 2 and n 3, the part is src[5..7],
    // "fgh". Input out of range gives an empty text, not no text.
    if (off < 0 || off >= src.length || n < 1) {
        Assign("");
        return;
    }
    if (n > src.length - off) n = src.length - off;
    // The part is copied out first so that it ends after n characters and stays whole when src is
    // this very string.
    std::string part(src.data + (src.length - off - n), static_cast<size_t>(n));
    Assign(part.c_str());
}

void ddString::AssignMid(const ddString& src, int pos, int n) {
    if (pos < 0 || pos >= src.length || n < 1) {
        Assign("");
        return;
    }
    if (n > src.length - pos) n = src.length - pos;
    std::string part(src.data + pos, static_cast<size_t>(n));
    Assign(part.c_str());
}

ddString& ddString::Append(const char* s) {
    if (s) CopyIn(s, length);
    return *this;
}

ddString& ddString::Append(const ddString& s) {
    if (s.data) CopyIn(s.data, length);
    return *this;
}

ddString& ddString::AppendChar(char c) {
    g_scratch[0] = c;
    g_scratch[1] = '\0';
    return Append(g_scratch);
}

ddString& ddString::AppendInt(int i) {
    std::snprintf(g_scratch, sizeof g_scratch, "%d", i);
    return Append(g_scratch);
}

ddString& ddString::AppendFloat(float f) {
    // "%f" of a huge float needs more than the scratch buffer holds.
    std::string text = std::to_string(static_cast<double>(f));
    return Append(text.c_str());
}

// Never grows the text: writing stops at the current length or at the end of s, whichever comes
// first.
void ddString::Overwrite(int pos, const char* s) {
    if (!s || pos < 0 || !data) return;
    for (int i = pos; i < length && *s; ++i, ++s) data[i] = *s;
}

// Writes s over the last strlen(s) characters; an s longer than the text changes nothing.
void ddString::WriteEnd(const char* s) {
    if (!s) return;
    int n = static_cast<int>(std::strlen(s));
    if (n > length) return;
    Overwrite(length - n, s);
}

void ddString::ReplaceChar(char a, char b) {
    for (int i = 0; i < length; ++i)
        if (data[i] == a) data[i] = b;
}

// For example, "a--b--c" with find "--" and repl "+" gives "a+b+c". The search resumes after each
// match, so matches never overlap.
void ddString::ReplaceAll(const char* find, const char* repl) {
    if (!find || !repl || !data || !*find) return;
    std::string out;
    int n = static_cast<int>(std::strlen(find));
    int prev = 0;
    int at = Find(find, 0);
    while (at >= 0) {
        out.append(data + prev, static_cast<size_t>(at - prev));
        out.append(repl);
        prev = at + n;
        at = prev < length ? Find(find, prev) : -1;
    }
    out.append(data + prev);
    Assign(out.c_str());
}

// For example, " \thi\n" becomes "hi"; an all-blank text becomes an empty text, not no text.
void ddString::Trim() {
    if (!data) return;
    int b = 0;
    int e = length;
    while (b < e && IsBlankChar(data[b])) ++b;
    while (e > b && IsBlankChar(data[e - 1])) --e;
    std::string part(data + b, static_cast<size_t>(e - b));
    Assign(part.c_str());
}

// Only the suffix's length counts: the last strlen(suffix) characters go whether they match it or
// not. A suffix as long as the text or longer leaves no text.
void ddString::CutEnd(const char* suffix) {
    if (!suffix) return;
    int n = static_cast<int>(std::strlen(suffix));
    if (n >= length) {
        Clear();
        return;
    }
    length -= n;
    data[length] = '\0';
}

void ddString::CutEnd(const ddString& suffix) {
    if (suffix.length < 1) return;
    if (suffix.length >= length) {
        Clear();
        return;
    }
    length -= suffix.length;
    data[length] = '\0';
}

// For example, src "a[b]c[d]" with marks "[" and "]": end is the first "]", at 3; the search for
// "[" runs back from 2 and finds it at 1, so the result is "b". A null mark means the text's end
// or start.
void ddString::Between(const char* startMark, const char* endMark, const char* src) {
    if (!src) return;
    std::string text(src);
    size_t end = text.size();
    if (endMark) {
        size_t at = text.find(endMark);
        if (at != std::string::npos) end = at;
    }
    size_t start = 0;
    if (startMark) {
        size_t m = std::strlen(startMark);
        // last occurrence that ends at or before the end position
        if (m <= end) {
            size_t at = text.rfind(startMark, end - m);
            if (at != std::string::npos) start = at + m;
        }
    }
    Assign(text.substr(start, end - start).c_str());
}

void ddString::Between(const char* startMark, const char* endMark) {
    if (!data) return;
    std::string own(data);
    Between(startMark, endMark, own.c_str());
}

// Capacity shrinks to length + 1, so the next append grows the buffer again.
void ddString::Compact() {
    if (!data) return;
    char* buf = new char[length + 1];
    std::memcpy(buf, data, static_cast<size_t>(length) + 1);
    delete[] data;
    data = buf;
    capacity = length + 1;
}

// The pointer aims into the buffer and stays valid only until the string changes; Right(3) of
// "hello" is "llo".
const char* ddString::Right(int n) const {
    static const char empty[] = "";
    if (n < 1 || length < 1) return empty;
    if (n > length) n = length;
    return data + (length - n);
}

int ddString::FindChar(char c, int from) const {
    if (from < 0) from = 0;
    for (int i = from; i < length; ++i)
        if (data[i] == c) return i;
    return -1;
}

int ddString::Find(const char* s, int from) const {
    if (from < 0 || from >= length || !data || !s) return -1;
    size_t n = std::strlen(s);
    for (int i = from; i < length; ++i) {
        if (data[i] == s[0] && std::strncmp(data + i, s, n) == 0) return i;
    }
    return -1;
}

// The search starts at the NUL and walks back to 0, so the last match wins.
int ddString::FindLast(const char* s) const {
    if (!data || !s) return -1;
    size_t n = std::strlen(s);
    for (int i = length; i >= 0; --i) {
        if (data[i] == s[0] && std::strncmp(data + i, s, n) == 0) return i;
    }
    return -1;
}

bool ddString::Contains(const char* s) const {
    if (!s) return false;
    return std::strstr(data ? data : "", s) != nullptr;
}

// Compares at most n characters from pos; a text that ends sooner matches only if s ends at the
// same place.
bool ddString::EqualsAt(const char* s, int n, int pos) const {
    if (n < 1 || pos < 0 || pos >= length || !s) return false;
    return std::strncmp(data + pos, s, static_cast<size_t>(n)) == 0;
}

bool ddString::IsBlank() const {
    for (int i = 0; i < length; ++i)
        if (!IsBlankChar(data[i])) return false;
    return true;
}

// Returns the difference of the first differing characters as signed chars. When one text is a
// prefix of the other, a longer s gives 1 and a longer own text gives -1.
int ddString::Compare(const char* s) const {
    if (!s) return -1;
    const char* a = data ? data : "";
    while (*a && *s) {
        if (*a != *s)
            return static_cast<int>(static_cast<signed char>(*a)) -
                   static_cast<int>(static_cast<signed char>(*s));
        ++a;
        ++s;
    }
    if (*s) return 1;
    if (*a) return -1;
    return 0;
}

// No text equals only a null pointer; an empty text equals "" but not null.
bool ddString::operator==(const char* s) const {
    if (!data) return s == nullptr;
    return s && std::strcmp(data, s) == 0;
}

// The same ranges as AssignRight, but the result goes into a new array of n + 1 bytes.
char* ddString::CopyFromEnd(int off, int n) const {
    if (off < 0 || off >= length || n < 1) return nullptr;
    if (n > length - off) n = length - off;
    char* out = new char[n + 1];
    std::memcpy(out, data + (length - off - n), static_cast<size_t>(n));
    out[n] = '\0';
    return out;
}

// "hello" with pos 1 and n 10 clamps n to 4 and returns "ello".
char* ddString::Mid(int pos, int n) const {
    if (pos < 0 || pos >= length || n < 1) return nullptr;
    if (n > length - pos) n = length - pos;
    char* out = new char[n + 1];
    std::memcpy(out, data + pos, static_cast<size_t>(n));
    out[n] = '\0';
    return out;
}
