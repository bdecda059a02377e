#include "foundation/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// The name beside `target` that stands for it while it is replaced: the
// target's name with the suffix, or, where that would pass the folder's
// limit on a name or a path, the target's name with its end given up.
std::string NameBeside(const std::string& target, std::string_view suffix) {
    const size_t slash = target.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    const size_t nameLength = target.size() - nameStart;
    if (nameLength + suffix.size() <= static_cast<size_t>(nameMax) &&
        target.size() + suffix.size() < PATH_MAX)
        return target + std::string(suffix);
    // Too long: the name's end gives way to a hash of the whole path (FNV-1a)
    // and the suffix, so the name beside is as long as the target's own.
    uint32_t hash = 2166136261u;
    for (unsigned char c : target) hash = (hash ^ c) * 16777619u;
    char mark[16];
    std::snprintf(mark, sizeof mark, "~%08x", static_cast<unsigned>(hash));
    const std::string tail = mark + std::string(suffix);
    if (nameLength < tail.size()) return target + std::string(suffix);
    return target.substr(0, target.size() - tail.size()) + tail;
}

}  // namespace

FILE* OpenForReading(const char* path, const char* mode) {
    if (!path) return nullptr;
    FILE* f = std::fopen(path, mode);
    if (!f) return nullptr;
    // Asked of the stream itself, so that what was opened is what is judged.
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    return f;
}

bool ReadWholeFile(const char* path, std::string& out) {
    FILE* f = OpenForReading(path, "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool whole = !std::ferror(f);
    std::fclose(f);
    if (!whole) out.clear();
    return whole;
}

char* ReadWholeFile(const char* path, long& length) {
    length = 0;
    std::string text;
    if (!path || !ReadWholeFile(path, text)) return nullptr;
    char* buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    length = static_cast<long>(text.size());
    return buffer;
}

long LoadFileBuffer(char*& buffer, const char* path) {
    delete[] buffer;
    long length = 0;
    buffer = ReadWholeFile(path, length);
    return length;
}

bool FileExists(const char* path) {
    FILE* f = OpenForReading(path, "r");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool IsFolder(const char* path) {
    struct stat st {};
    return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool NothingAt(const char* path) {
    struct stat st {};
    return path && lstat(path, &st) != 0 && errno == ENOENT;
}

std::string TemporaryNameFor(const std::string& target) { return NameBeside(target, ".saving"); }

long FileSize(FILE* stream) {
    if (!stream || std::fseek(stream, 0, SEEK_END) != 0) return 0;
    return std::ftell(stream);
}

bool WriteFile(const char* path, const void* bytes, size_t n) {
    if (!path) return false;
    AtomicFileWriter out(path, "wb");
    if (!out.Open()) return false;
    if (n > 0 && std::fwrite(bytes, 1, n, out.Stream()) != n) return false;
    return out.Commit();
}

AtomicFileWriter::AtomicFileWriter(std::string path, const char* m)
    : target(std::move(path)), temp(TemporaryNameFor(target)), mode(m) {}

AtomicFileWriter::~AtomicFileWriter() {
    if (stream) std::fclose(stream);
    if (stream || finished) std::remove(temp.c_str());
}

bool AtomicFileWriter::Open() {
    if (IsFolder(target.c_str())) {
        errno = EISDIR;  // what opening the folder itself for writing says
        return false;
    }
    // What a save cut short left there goes first: it is never written
    // through, whatever it is.
    unlink(temp.c_str());
    stream = std::fopen(temp.c_str(), mode);
    return stream != nullptr;
}

bool AtomicFileWriter::Finish() {
    if (!stream) return finished;
    bool ok = std::fflush(stream) == 0 && !std::ferror(stream);
    ok = (std::fclose(stream) == 0) && ok;
    stream = nullptr;
    if (!ok) std::remove(temp.c_str());
    finished = ok;
    return ok;
}

bool AtomicFileWriter::Replace() {
    if (!finished) return false;
    finished = false;
    if (std::rename(temp.c_str(), target.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

bool AtomicFileWriter::Commit() { return Finish() && Replace(); }

namespace {

namespace fs = std::filesystem;

// Writes the bytes into the writer's temporary file and closes it.
bool WriteAside(AtomicFileWriter& out, const std::string& bytes) {
    return out.Open() && std::fwrite(bytes.data(), 1, bytes.size(), out.Stream()) == bytes.size() &&
           out.Finish();
}

// Whether a file can be put at the path: nothing there, or a plain file.
bool FileCanGoAt(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    return !fs::exists(st) || fs::is_regular_file(st);
}

}  // namespace

int WriteFilePair(const std::string& firstPath, const std::string& firstBytes, const std::string& secondPath,
                  const std::string& secondBytes) {
    AtomicFileWriter first(firstPath, "wb"), second(secondPath, "wb");
    if (!FileCanGoAt(firstPath) || !WriteAside(first, firstBytes)) return 0;
    if (!FileCanGoAt(secondPath) || !WriteAside(second, secondBytes)) return 1;

    // The first target's old bytes stay reachable under a second name (a
    // hard link, or a copy where links are not made) until the second is in.
    std::error_code ec;
    const bool hadFirst = fs::exists(firstPath, ec);
    const std::string kept = NameBeside(firstPath, ".kept");
    if (hadFirst) {
        fs::remove(kept, ec);  // left by a save cut short
        fs::create_hard_link(firstPath, kept, ec);
        if (ec && !fs::copy_file(firstPath, kept, ec)) return 0;
    }
    if (!first.Replace()) {
        if (hadFirst) fs::remove(kept, ec);
        return 0;
    }
    if (!second.Replace()) {
        if (hadFirst)
            fs::rename(kept, firstPath, ec);
        else
            fs::remove(firstPath, ec);
        return 1;
    }
    if (hadFirst) fs::remove(kept, ec);
    return -1;
}
