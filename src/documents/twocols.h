#pragma once
// Two-column printing: the text of each column is built piece by piece in the buffer form
// TwoCols (RichTextBox1 the left column, RichTextBox4 the right one), then both are laid out
// side by side, each flowing from page to page on its own, with the print engine's page state
// and footer. The pieces travel as rich text between the boxes; the clipboard is not used.
#include "corewindows/smalldialog.h"

class QLabel;
namespace rtf {
class RichTextBox;
}

class TwoCols : public SmallDialog {
    Q_OBJECT

public:
    explicit TwoCols(QWidget *parent = nullptr);

    rtf::RichTextBox *RichTextBox1; // left column
    rtf::RichTextBox *RichTextBox4; // right column
    rtf::RichTextBox *RichTextBox3; // scratch box each piece passes through
    rtf::RichTextBox *RichTextBox2; // suffix appended after every piece
    RuvoXPButton *Command1;         // OK
    RuvoXPButton *Command2;         // Cancel
    QLabel *Label1;
    QLabel *Label2;
};

// The gutter between the columns and the space kept for the footer, twips.
inline constexpr int kColumnGutter = 360;

// Appends the text to column 1 (left; any other number: right), bold for style 1, then the
// suffix box's content. gCancelled is cleared.
void TwoColAdd(int column, QString &text, int style);
// Prints both columns side by side from startPos twips down on every page, each page with its
// footer, and ends the print document. Returns at once, gCancelled set, when the printer
// cannot be prepared.
void PrintTwoCols(rtf::RichTextBox &left, rtf::RichTextBox &right, int startPos);
// Frees both boxes' layouts after PrintTwoCols.
void PrintEndTwoCols(rtf::RichTextBox &left, rtf::RichTextBox &right);
