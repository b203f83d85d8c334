#pragma once

#include <QString>

#include <algorithm>
#include <cstddef>
#include <string_view>

// The UTF-16 units of the line being read, in one buffer that lives for the
// whole read: units are written in place, and a finished line is copied out
// when short and handed over whole when long, so that a file that is one
// huge line is never copied twice.
class TUnitBuffer {
public:
    std::size_t Size() const { return Used; }
    bool Empty() const { return Used == 0; }
    char16_t Back() const { return Data[Used - 1]; }
    char16_t& operator[](std::size_t At) { return Data[At]; }
    // The units written so far, as bytes (nullptr while there are none).
    std::string_view Bytes() const {
        return {reinterpret_cast<const char*>(Data), Used * sizeof(char16_t)};
    }
    void Clear() { Used = 0; }

    // Room for Count more units at the end; returns where they go.
    char16_t* Grow(std::size_t Count) {
        if (Count > Capacity - Used)
            Expand(Used + Count);
        char16_t* const At = Data + Used;
        Used += Count;
        return At;
    }
    void Push(char16_t Unit) { *Grow(1) = Unit; }
    // Bytes that stand for the units of the same value (ASCII, Latin-1).
    void AppendBytes(const char* Bytes, std::size_t Count) {
        char16_t* const At = Grow(Count);
        for (std::size_t Index = 0; Index < Count; ++Index)
            At[Index] = static_cast<unsigned char>(Bytes[Index]);
    }

    // The units as a string; the buffer is empty afterwards.
    QString Take() {
        if (Used <= KeptCapacity) {
            QString Line(reinterpret_cast<const QChar*>(Data), qsizetype(Used));
            Used = 0;
            return Line;
        }
        Text.resize(qsizetype(Used));
        Text.squeeze(); // gives back what the doubling left over, mostly in place
        QString Line = std::move(Text);
        Text = QString();
        Data = nullptr;
        Used = Capacity = 0;
        return Line;
    }

private:
    // A buffer up to this size is kept for the next line.
    static constexpr std::size_t KeptCapacity = std::size_t(1) << 16;

    void Expand(std::size_t Needed) {
        const std::size_t NewCapacity = std::max<std::size_t>({Needed, 2 * Capacity, 256});
        // Units past Used are not read: the resize may leave them as they are.
        Text.resize(qsizetype(Used));
        Text.resize(qsizetype(NewCapacity));
        Data = reinterpret_cast<char16_t*>(Text.data());
        Capacity = NewCapacity;
    }

    QString Text;
    char16_t* Data = nullptr;
    std::size_t Used = 0;
    std::size_t Capacity = 0;
};
