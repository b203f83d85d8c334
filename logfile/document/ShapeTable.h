#pragma once

#include "logfile/line/RichLine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using TShapeId = std::uint32_t;
// No shape: the empty paragraph after a final break, or an appended text
// that holds line breaks and so is more than one line.
inline constexpr TShapeId NoShape = ~TShapeId(0);

// One distinct paragraph look: text with its colour runs, shared by every
// line that shows it. Shapes never change; an edited line gets another one.
struct TLineShape {
    TRichLine Content;
    std::string Utf8;        // the appended text this shape was made from, if any
    std::uint64_t Users = 0; // lines showing it; at 0 the shape is freed
    std::int32_t Rows = 1;   // visual rows at the current layout width
    std::size_t Hash = 0;
    bool Live = false;
};

// The table of distinct shapes, found by content so that equal lines share
// one. Appends have a faster road: a run passes the same text object again
// and again, so its (address, size, colour) key leads straight to the shape,
// first through a small direct-mapped cache, then through a map of every
// key seen lately. The shape's text is compared each time, so a buffer
// reused for another text never misleads, except for texts the caller has
// declared constant: their address alone is enough in the cache.
class TShapeTable {
public:
    // The shape with this content, made when there is none yet. A new shape
    // has no users and is measured by the caller.
    TShapeId Intern(TRichLine Content, bool& Created);
    // The shape of a whole line of UTF-8 Text in one colour; NoShape when
    // Text holds a line break.
    TShapeId InternAppended(std::string_view Text, TColour Colour, bool& Created) {
        const std::size_t Slot = RecentSlot(Text.data());
        const TRecentKey& Key = Recent[Slot];
        if (Key.Data == Text.data() && Key.Size == Text.size() && Key.Colour == Colour &&
            (Key.Constant || Matches(Shapes[Key.Id], Text, Colour))) {
            Created = false;
            return Key.Id;
        }
        return InternAppendedSlow(Text, Colour, Slot, Created);
    }

    // Text's bytes stay as they are for the table's whole life (a string
    // literal, say), so appends of it need not compare them. The shapes such
    // texts are appended as are pinned: they stay until Clear(), and their
    // user count is no longer kept.
    void TrustConstant(std::string_view Text);
    // The pinned shape a constant Text was appended as in Colour before, or
    // NoShape. This is the road of nearly every line a run logs.
    TShapeId FindConstant(std::string_view Text, TColour Colour) const {
        const TRecentKey& Key = Recent[RecentSlot(Text.data())];
        const bool Found = Key.Constant && Key.Data == Text.data() && Key.Size == Text.size() &&
                           Key.Colour == Colour;
        return Found ? Key.Id : NoShape;
    }

    void AddUser(TShapeId Id) { ++Shapes[Id].Users; }
    void DropUser(TShapeId Id);
    void SetRows(TShapeId Id, std::int32_t Rows) { Shapes[Id].Rows = Rows; }

    const TLineShape& operator[](TShapeId Id) const { return Shapes[Id]; }
    std::int32_t RowsOf(TShapeId Id) const { return Shapes[Id].Rows; }
    // One past the highest id ever given out.
    TShapeId IdLimit() const { return TShapeId(Shapes.size()); }
    void Clear();

private:
    struct TRecentKey {
        const char* Data = nullptr;
        std::size_t Size = 0;
        TColour Colour = 0;
        TShapeId Id = 0;
        bool Constant = false;
    };
    struct TAddressKey {
        const char* Data;
        std::size_t Size;
        TColour Colour;
        friend bool operator==(const TAddressKey&, const TAddressKey&) = default;
    };
    struct TAddressHash {
        std::size_t operator()(const TAddressKey& Key) const {
            return std::hash<const void*>()(Key.Data) ^ (Key.Size * 0x9E3779B97F4A7C15ull) ^
                   Key.Colour;
        }
    };
    // The user count of a pinned shape: no removal brings it down to 0.
    static constexpr std::uint64_t PinnedUsers = std::uint64_t(1) << 62;
    // Keys of texts that come and go (summary lines) are forgotten past this.
    static constexpr std::size_t MaxAddressKeys = 4096;
    static constexpr int RecentBits = 8;
    static constexpr std::size_t RecentKeys = std::size_t(1) << RecentBits;

    // By address alone, so that the constant texts, whose addresses are
    // known up front, can be given slots of their own (see TrustConstant).
    std::size_t RecentSlot(const char* Data) const {
        const std::uint64_t Key = reinterpret_cast<std::uintptr_t>(Data) ^ SlotSalt;
        return std::size_t((Key * 0x9E3779B97F4A7C15ull) >> (64 - RecentBits));
    }
    static bool Matches(const TLineShape& Shape, std::string_view Text, TColour Colour) {
        if (!Shape.Live || Shape.Utf8.size() != Text.size())
            return false;
        const bool ColourMatches =
            Shape.Content.Runs.empty()
                ? Text.empty()
                : Shape.Content.Runs.size() == 1 && Shape.Content.Runs.front().Colour == Colour;
        return ColourMatches &&
               std::char_traits<char>::compare(Shape.Utf8.data(), Text.data(), Text.size()) == 0;
    }
    TShapeId InternAppendedSlow(std::string_view Text, TColour Colour, std::size_t Slot,
                                bool& Created);
    bool IsConstant(std::string_view Text) const;
    void Remember(std::size_t Slot, std::string_view Text, TColour Colour, TShapeId Id);

    std::vector<TLineShape> Shapes;
    std::vector<TShapeId> FreeIds;
    std::unordered_multimap<std::size_t, TShapeId> ByHash;
    std::array<TRecentKey, RecentKeys> Recent{};
    std::unordered_map<TAddressKey, TShapeId, TAddressHash> ByAddress;
    std::vector<std::string_view> ConstantTexts;
    std::uint64_t SlotSalt = 0; // chosen so that no two constant texts share a slot
};
