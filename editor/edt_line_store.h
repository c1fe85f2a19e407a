// The text of an editor as a list of display lines. Paragraphs end with a line break ('\n');
// a paragraph wider than the editor's drawing rectangle is wrapped into several lines, of
// which only the last carries the break. Positions are (line, column), the column counted in
// characters from the start of the line. Every count, line number and column fits 16 bits: a
// text holds at most 32767 characters.
#pragma once

#include <cstdint>

#include "foundation/containers/double_list.h"

class EdtEditor;

// A place in the text: a line and a column of that line.
struct EdtPosition {
    int32_t line;
    int32_t column;
};

inline bool operator==(const EdtPosition& a, const EdtPosition& b) {
    return a.line == b.line && a.column == b.column;
}
inline bool operator!=(const EdtPosition& a, const EdtPosition& b) {
    return !(a == b);
}
inline bool operator<(const EdtPosition& a, const EdtPosition& b) {
    return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// One display line: its characters, the line break included when it closes a paragraph.
class EdtLine : public DoubleListElement {
public:
    EdtLine();
    ~EdtLine() override;

    // Inserts n characters of text (n < 0: all of it) at the column, limited to 0 through the
    // length. The buffer grows by 21 bytes more than needed, so typing seldom reallocates.
    // Returns the number inserted; -1 when memory runs out (the line is unchanged).
    short Insert(const char* text, short n, short column);
    // Deletes the columns from `from` up to `to` (exclusive, limited to the length); returns
    // the number removed.
    short Delete(short from, short to);
    // Forgets the characters from the column on (the buffer stays).
    void Cut(short column);

    bool EndsWithBreak() const { return length > 0 && text[length - 1] == '\n'; }
    // The length without the line break.
    short LengthShown() const { return EndsWithBreak() ? short(length - 1) : length; }

    char* text;       // zero-terminated, owned; null while the line never held text
    int32_t capacity; // bytes of the buffer
    short length;     // characters, the line break included
};

class EdtLineStore : public DoubleList {
public:
    EdtLineStore();
    ~EdtLineStore() override;

    EdtLineStore(const EdtLineStore&) = delete;
    EdtLineStore& operator=(const EdtLineStore&) = delete;

    // The line of that index. Past the last line, with `create`, empty lines are appended up
    // to it; without, the answer is null. The walk starts from whichever of the first line,
    // the line found last and the last line is nearest.
    EdtLine* Line(int32_t index, bool create);
    int32_t LineCount() { return NumberOfElements(); }

    // The position made valid: a line before the first gives (0, 0), one past the last the end
    // of the last line (before any line break), and a column is limited to the line without
    // its line break.
    EdtPosition Clamp(EdtPosition position);

    // Replaces the text from `from` to `to` by n characters of text (n < 0: all of it), splits
    // at the line breaks it brings and reflows the lines around it. The selection collapses to
    // its earlier end first. 1, or 0 when a line or a buffer cannot be allocated.
    short Replace(const char* text, short n, EdtPosition from, EdtPosition to);

    // Fits the lines from `first` on to the width: wraps what is too wide, pulls up what fits,
    // and goes on past `last` for as long as lines change.
    void Reflow(int32_t first, int32_t last);
    void ReflowAll() { Reflow(0, LineCount()); }

    // Keeps the first n characters in line order and empties the lines after them; the reflow
    // removes the empty lines.
    void Truncate(short n);
    // Removes the line break at the end of every line.
    void BreaksRemove();

    // The selection collapsed to (0, 0), the anchor with it.
    void SelectionReset();
    // The sum of the full lengths of the lines before `line`.
    int32_t OffsetOf(int32_t line);

    // What the last Replace changed: the last line whose text may differ, and whether the
    // lines after it moved (the number of lines changed).
    int32_t ChangedLast() const { return changedLast; }
    bool LinesMoved() const { return linesMoved; }
    // The moving end of the selection, where the caret stands.
    EdtPosition Caret() const { return anchor == selectionStart ? selectionEnd : selectionStart; }

    EdtEditor* window; // measures the text and knows the drawing rectangle
    short count;       // characters in the store, line breaks included
    short limit;       // most characters the user may bring in
    short wrap;        // 1: long lines are wrapped
    EdtPosition selectionStart;
    EdtPosition selectionEnd;
    EdtPosition anchor; // the fixed end while the selection is being extended

protected:
    // The logical width of the first n characters of the text, and the width lines must fit
    // into: the editor's font and drawing rectangle.
    virtual int32_t TextWidth(const char* text, short n);
    virtual int32_t WidthAvailable();

private:
    // Splits lines at their line breaks from the line on; returns the number of splits.
    int32_t breaksSplit(int32_t from);
    // A new empty line after `after` (at index `index`), or at the tail when `after` is null.
    EdtLine* lineInsert(EdtLine* after, int32_t index);
    void lineRemove(EdtLine* line, int32_t index);
    // Moves the characters of `line` (index) after `keep` to the start of `next`.
    bool charactersMove(EdtLine* line, int32_t index, short keep, EdtLine* next);

    // The position rules, applied to both ends of the selection and the anchor.
    void positionsSplit(int32_t line, short kept, short moved);
    void positionsPull(int32_t line, short oldLength);
    void positionsLineRemoved(int32_t line);
    void positionsLineInserted(int32_t line);

    EdtLine* next(EdtLine* line) {
        return line == Last() ? nullptr : static_cast<EdtLine*>(line->LinkNext());
    }
    EdtLine* prev(EdtLine* line) {
        return line == First() ? nullptr : static_cast<EdtLine*>(line->LinkPrev());
    }

    int32_t cursorIndex; // the line found last, to speed up sequential access
    EdtLine* cursorLine;
    int32_t changedLast;
    bool linesMoved;
    int32_t reflowReach; // the last line a reflow may have changed
};
