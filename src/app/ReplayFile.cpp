/*
 * Converts a recording to one block of bytes and back. Encode writes the magic, the version, the
 * setup, three counted lists and a closing hash over all of it; Decode reads the same fields in
 * the same order, so a change to one must be matched in the other and in the format version.
 * Frames are stored as runs of equal times. ByteWriter and ByteReader carry the encoding, and
 * Write and Read add only the file access.
 */
#include "app/ReplayFile.h"

#include "engine/AtomicFile.h"
#include "engine/FileBytes.h"
#include "engine/Fnv1aHash.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

namespace
{
constexpr std::string_view magic = "ROTSRPLY";
constexpr std::size_t trailerSize = sizeof(std::uint64_t);
// No frame of a match is longer than the slowest frame the window lets through.
constexpr float longestFrame = 1.0f;

// Used for writing and for checking, so the two agree by construction.
std::uint64_t HashOf(std::string_view bytes)
{
    engine::Fnv1aHash hash;
    hash.Add(bytes);
    return hash.Value();
}

// Little-endian whatever the machine, so a replay plays on any of them.
class ByteWriter
{
public:
    void Raw(std::string_view bytes) { out.append(bytes); }
    void U32(std::uint32_t value) { Unsigned(value, 4); }
    void U64(std::uint64_t value) { Unsigned(value, 8); }
    // The bits are kept as they are, so a frame time comes back exactly and playback is not
    // disturbed by rounding.
    void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    void F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }
    // The length goes first, so a text may hold any bytes and needs no terminator.
    void Text(const std::string& text)
    {
        U32(static_cast<std::uint32_t>(text.size()));
        out.append(text);
    }

    std::string out;

private:
    // Lowest byte first: 258 in four bytes becomes 2, 1, 0, 0.
    void Unsigned(std::uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
};

// Every read checks the bytes left, so a short or altered file stops the reading instead of
// running past its end; `ok` turns false at the first shortfall and stays false.
class ByteReader
{
public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit ByteReader(std::string_view bytes) : bytes(bytes) {}

    bool Raw(std::size_t size, std::string_view& read)
    {
        // The position never passes the end, so this subtraction cannot wrap, whereas adding a
        // huge size to the position could. On failure the output stays untouched.
        if (!ok || bytes.size() - at < size)
            return ok = false;
        read = bytes.substr(at, size);
        at += size;
        return true;
    }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
    std::uint64_t U64() { return Unsigned(8); }
    float F32() { return std::bit_cast<float>(U32()); }
    double F64() { return std::bit_cast<double>(U64()); }
    std::string Text()
    {
        std::string_view read;
        // When the length itself cannot be read, U32 gives 0 and this call fails too, so the text
        // is empty.
        Raw(U32(), read);
        return std::string(read);
    }
    // A count of records of at least `recordSize` bytes each: more than the bytes left could
    // hold is a damaged count, refused before anything is reserved for it.
    std::uint32_t Count(std::size_t recordSize)
    {
        const std::uint32_t count = U32();
        // With 20 bytes left and records of 8, at most 2 fit, so a count of 3 is refused. Dividing
        // avoids the overflow a multiplication could bring.
        if (ok && count > (bytes.size() - at) / recordSize)
            ok = false;
        // Zero on failure keeps the caller from allocating or looping.
        return ok ? count : 0;
    }
    bool AtEnd() const { return at == bytes.size(); }

    bool ok = true;

private:
    std::uint64_t Unsigned(int size)
    {
        std::string_view read;
        if (!Raw(static_cast<std::size_t>(size), read))
            return 0;
        std::uint64_t value = 0;
        // Runs from the highest byte down, the reverse of the writer. The unsigned cast stops a
        // byte above 127 from being sign-extended.
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(read[static_cast<std::size_t>(i)]);
        return value;
    }

    std::string_view bytes;
    std::size_t at = 0;
};

void WriteSetup(ByteWriter& writer, const ReplayFile::Setup& setup)
{
    // ReadSetup must list the names in this same order, since nothing in the file labels them.
    for (const std::string* name : {&setup.map, &setup.race0, &setup.race1, &setup.ai0, &setup.ai1})
        writer.Text(*name);
    writer.U32(setup.seed);
    writer.F64(setup.seconds);
    writer.U32(setup.checked ? 1 : 0);
}

ReplayFile::Setup ReadSetup(ByteReader& reader)
{
    ReplayFile::Setup setup;
    for (std::string* name : {&setup.map, &setup.race0, &setup.race1, &setup.ai0, &setup.ai1})
        *name = reader.Text();
    setup.seed = reader.U32();
    setup.seconds = reader.F64();
    const std::uint32_t checked = reader.U32();
    // A flag other than 0 or 1 is treated as damage; the earlier state is kept in the condition so
    // a failure is not undone.
    reader.ok = reader.ok && checked <= 1;
    setup.checked = checked == 1;
    return setup;
}

bool PlausibleFrame(const ReplayFile::FrameRun& run)
{
    // A time of zero is allowed, but a run of no frames is not, as AddFrame begins each run at 1.
    return run.count > 0 && std::isfinite(run.frameTime) && run.frameTime >= 0.0f && run.frameTime <= longestFrame;
}
}

void ReplayFile::AddFrame(float frameTime)
{
    // Frames of 0.02, 0.02, 0.02 and 0.05 become two runs, of 3 and 1. Comparing bits keeps 0.0
    // and -0.0 apart, so playback gets the very same value. A full counter starts a new run
    // instead of wrapping to 0.
    if (!frames.empty() && std::bit_cast<std::uint32_t>(frames.back().frameTime) == std::bit_cast<std::uint32_t>(frameTime) &&
        frames.back().count < std::numeric_limits<std::uint32_t>::max())
        ++frames.back().count;
    else
        frames.push_back({1, frameTime});
}

long ReplayFile::FrameCount() const
{
    long count = 0;
    for (const FrameRun& run : frames)
        count += run.count;
    return count;
}

std::string ReplayFile::Encode() const
{
    ByteWriter writer;
    writer.Raw(magic);
    writer.U32(formatVersion);
    writer.Text(program);
    writer.U64(dataFingerprint);
    WriteSetup(writer, setup);
    writer.U32(static_cast<std::uint32_t>(frames.size()));
    for (const FrameRun& run : frames) {
        writer.U32(run.count);
        writer.F32(run.frameTime);
    }
    writer.U32(static_cast<std::uint32_t>(commands.size()));
    for (const Command& command : commands) {
        writer.U32(command.frame);
        writer.Text(command.text);
    }
    writer.U32(static_cast<std::uint32_t>(checksums.size()));
    for (const std::uint64_t checksum : checksums)
        writer.U64(checksum);
    // The hash is computed before its own bytes are appended, so it covers everything ahead of the
    // trailer.
    writer.U64(HashOf(writer.out));
    return writer.out;
}

// Checks go from general to specific, so the message names the first cause: the magic, the
// version, the hash, then the records.
bool ReplayFile::Decode(const std::string& bytes, std::string& error)
{
    ByteReader reader(bytes);
    std::string_view start;
    if (!reader.Raw(magic.size(), start) || start != magic) {
        error = "not a replay file";
        return false;
    }
    // Tested before the hash, because another version need not keep its trailer in the same place.
    if (const std::uint32_t version = reader.U32(); !reader.ok || version != formatVersion) {
        error = reader.ok ? "replay format version " + std::to_string(version) + ", this program reads version " + std::to_string(formatVersion)
                          : "truncated";
        return false;
    }
    // The minimum keeps the length from wrapping below zero when the input is shorter than a
    // trailer.
    const std::string_view body(bytes.data(), bytes.size() - std::min(bytes.size(), trailerSize));
    ByteReader trailer(std::string_view(bytes).substr(body.size()));
    // The least possible size is 8 + 4 + 8 = 20 bytes; below that the trailer would overlap the
    // magic or the version.
    if (bytes.size() < magic.size() + 4 + trailerSize || trailer.U64() != HashOf(body)) {
        error = "truncated or damaged: its checksum does not match its content";
        return false;
    }

    // Filled apart from this object, which therefore keeps its old content when decoding fails.
    ReplayFile read;
    read.program = reader.Text();
    read.dataFingerprint = reader.U64();
    read.setup = ReadSetup(reader);
    // Each record takes at least 8 bytes: a count and a time here, a frame and a text length for
    // commands, one 64-bit value for checksums.
    read.frames.resize(reader.Count(8));
    for (FrameRun& run : read.frames) {
        run.count = reader.U32();
        run.frameTime = reader.F32();
        reader.ok = reader.ok && PlausibleFrame(run);
    }
    read.commands.resize(reader.Count(8));
    for (Command& command : read.commands) {
        command.frame = reader.U32();
        command.text = reader.Text();
    }
    read.checksums.resize(reader.Count(8));
    for (std::uint64_t& checksum : read.checksums)
        checksum = reader.U64();
    reader.U64(); // the trailer, checked above
    // Failures inside the loops only clear the flag, and reads after that yield zeros, so one test
    // here covers them all. Leftover bytes are refused as well.
    if (!reader.ok || !reader.AtEnd()) {
        error = "damaged: its records do not fit its length";
        return false;
    }
    *this = std::move(read);
    return true;
}

bool ReplayFile::Write(const std::string& path, std::string& error) const
{
    return engine::AtomicFile::Write(path, Encode(), error);
}

bool ReplayFile::Read(const std::string& path, std::string& error)
{
    std::string bytes;
    // Decode runs only if the file could be read, so the error text comes from the step that
    // failed.
    return engine::FileBytes::Read(path, bytes, error) && Decode(bytes, error);
}
