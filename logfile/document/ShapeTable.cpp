#include "logfile/document/ShapeTable.h"

#include <algorithm>

TShapeId TShapeTable::Intern(TRichLine Content, bool& Created) {
    const std::size_t Hash = HashOf(Content);
    for (auto [It, End] = ByHash.equal_range(Hash); It != End; ++It) {
        if (SameContent(Shapes[It->second].Content, Content)) {
            Created = false;
            return It->second;
        }
    }
    TShapeId Id;
    if (!FreeIds.empty()) {
        Id = FreeIds.back();
        FreeIds.pop_back();
    } else {
        Id = TShapeId(Shapes.size());
        Shapes.emplace_back();
    }
    TLineShape& Shape = Shapes[Id];
    Shape.Content = std::move(Content);
    Shape.Hash = Hash;
    Shape.Live = true;
    Shape.Users = 0;
    Shape.Rows = 1;
    ByHash.emplace(Hash, Id);
    Created = true;
    return Id;
}

TShapeId TShapeTable::InternAppendedSlow(std::string_view Text, TColour Colour, std::size_t Slot,
                                         bool& Created) {
    const TAddressKey Key{Text.data(), Text.size(), Colour};
    if (auto It = ByAddress.find(Key);
        It != ByAddress.end() && Matches(Shapes[It->second], Text, Colour)) {
        Remember(Slot, Text, Colour, It->second);
        Created = false;
        return It->second;
    }
    if (Text.find_first_of("\r\n") != std::string_view::npos)
        return NoShape;
    QString Unicode = QString::fromUtf8(Text.data(), qsizetype(Text.size()));
    const TShapeId Id = Intern(MakeRichLine(std::move(Unicode), Colour), Created);
    // A text that is not valid UTF-8 converts with replacements; its shape
    // then stands for those bytes only through this key.
    Shapes[Id].Utf8.assign(Text);
    Remember(Slot, Text, Colour, Id);
    if (ByAddress.size() >= MaxAddressKeys)
        ByAddress.clear();
    ByAddress[Key] = Id;
    return Id;
}

void TShapeTable::DropUser(TShapeId Id) {
    TLineShape& Shape = Shapes[Id];
    if (--Shape.Users != 0)
        return;
    for (auto [It, End] = ByHash.equal_range(Shape.Hash); It != End; ++It) {
        if (It->second == Id) {
            ByHash.erase(It);
            break;
        }
    }
    Shape = TLineShape{};
    FreeIds.push_back(Id);
    // The id may be given out again: the cache must not lead to it by
    // address unchecked.
    for (TRecentKey& Key : Recent)
        if (Key.Id == Id)
            Key = {};
}

void TShapeTable::TrustConstant(std::string_view Text) {
    if (IsConstant(Text))
        return;
    ConstantTexts.push_back(Text);
    // Try salts until every constant address has a cache slot of its own;
    // with a few dozen texts in 256 slots one of the first few salts does.
    // Failing that the cache still works, only with more misses.
    constexpr int MaxTries = 64;
    std::uint64_t Salt = 0;
    for (int Try = 0; Try < MaxTries; ++Try, Salt += 0x5851F42D4C957F2Dull) {
        SlotSalt = Salt;
        std::array<const char*, RecentKeys> Owner{};
        bool Distinct = true;
        for (std::string_view Constant : ConstantTexts) {
            const char*& Slot = Owner[RecentSlot(Constant.data())];
            Distinct = Distinct && (Slot == nullptr || Slot == Constant.data());
            Slot = Constant.data();
        }
        if (Distinct)
            break;
    }
    Recent.fill({});
}

void TShapeTable::Remember(std::size_t Slot, std::string_view Text, TColour Colour, TShapeId Id) {
    const bool Constant = IsConstant(Text);
    // Other texts never push a constant one out of its slot.
    if (Recent[Slot].Constant && !Constant)
        return;
    if (Constant)
        Shapes[Id].Users = std::max(Shapes[Id].Users, PinnedUsers);
    Recent[Slot] = {Text.data(), Text.size(), Colour, Id, Constant};
}

bool TShapeTable::IsConstant(std::string_view Text) const {
    for (std::string_view Constant : ConstantTexts)
        if (Constant.data() == Text.data() && Constant.size() == Text.size())
            return true;
    return false;
}

void TShapeTable::Clear() {
    Shapes.clear();
    FreeIds.clear();
    ByHash.clear();
    Recent.fill({});
    ByAddress.clear();
}
