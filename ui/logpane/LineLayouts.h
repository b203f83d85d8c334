#pragma once

#include "logfile/document/LogDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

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
    bool SurelyFitsOneRow(const QString& Text);

    static constexpr std::size_t MaxKept = 512;
    // Characters below this are measured one by one for the quick test; the
    // scripts that shape their letters together start here.
    static constexpr char16_t SimpleScriptEnd = 0x0590;

    QFont Font;
    std::optional<QFontMetricsF> Metrics;
    std::vector<float> Advances; // per character below SimpleScriptEnd; < 0 until asked
    int Width = 1;
    int Height = 1;
    std::unordered_map<TShapeId, std::unique_ptr<QTextLayout>> Kept;
};
