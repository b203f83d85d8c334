#pragma once

#include "Colour.h"

#include <QAbstractScrollArea>
#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>

// The program's coloured log: a rich-text pane that holds tens of millions of
// lines cheaply, shows only what is visible, and saves itself as RTF.
//
// (Public interface only for now; the document and the view behind it are
// being built.)
class TLogPane : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TLogPane(QWidget* Parent = nullptr);
    ~TLogPane() override;

    // Sets the insertion colour, then adds Text (UTF-8) as a new last line in
    // it. Where the content does not end in a line break, the break goes
    // before the text instead. The caret ends at the end of the content.
    void AppendLine(std::string_view Text, TColor Colour);
    // The same in the current insertion colour (white at start).
    void AppendLine(std::string_view Text);

    // Scrolls the view one visible page down; never moves the caret.
    void PageDown();

    // Replaces the content by the file's: RTF as rich text, anything else as
    // plain text. Throws EFileError("Cannot open file \"<path>\". <reason>").
    void LoadFile(const QString& Path);

    // Writes the whole content as one RTF document, replacing Path only when
    // the whole document was written. Progress gets (lines written, lines in
    // all) now and then. Throws EFileError with "Cannot create file
    // \"<path>\". <reason>" or "Failed to Save Stream"; the pane is unchanged.
    using TSaveProgress = std::function<void(std::int64_t Done, std::int64_t Total)>;
    void SaveAsRtf(const QString& Path, const TSaveProgress& Progress = {});

    // Inspection, for the window's tests and the tools.
    std::int64_t LineCount() const;
    QString LineText(std::int64_t Line) const;
    TColor InsertionColour() const;
};
