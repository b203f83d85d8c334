#pragma once

#include "LogDocument.h"

#include <QFont>
#include <QTextLayout>

#include <memory>
#include <unordered_map>

// Lays paragraphs out for the view: every row RowHeight() high, wrapped at
// the wrap width. A run shows the same few shapes over and over, so the
// layouts are kept per shape and painting mostly reuses them.
class TLineLayouts final : public TShapeMeasure {
public:
    void SetFont(const QFont& Font);
    void SetWrapWidth(int Width);
    int WrapWidth() const { return Width; }
    int RowHeight() const { return Height; }

    // The layout of Content (the shape Id's, or the empty paragraph).
    const QTextLayout& LayoutOf(TShapeId Id, const TRichLine& Content);

    std::int32_t RowsOf(TShapeId Id, const TRichLine& Content) override;

private:
    std::unique_ptr<QTextLayout> Build(const TRichLine& Content) const;

    static constexpr std::size_t MaxKept = 512;

    QFont Font;
    int Width = 1;
    int Height = 1;
    std::unordered_map<TShapeId, std::unique_ptr<QTextLayout>> Kept;
};
