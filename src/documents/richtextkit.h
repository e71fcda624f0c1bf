#pragma once
// The editing kit that both rich-text editors carry around their box RichTextBox1: the
// formatting toolbar Toolbar1, the font name and size lists Combo1 and Combo2, the Edit menu
// medit (also the box's right-click menu) and the members that make them follow the selection.
// The report header editor has 17 toolbar buttons; the editor pad has three more file buttons
// (Open, New, Print) after Save, so its later buttons sit three places further on. Commands act
// on the focused control of the window and do nothing when that is not a rich-text box.
#include <QString>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QToolBar;
class QWidget;
namespace rtf {
class RichTextBox;
}

class RichTextKit {
public:
    enum class Role; // what a toolbar button does
    virtual ~RichTextKit();

    rtf::RichTextBox *RichTextBox1;
    QToolBar *Toolbar1;
    QComboBox *Combo1; // font names, filled from the printer's fonts by BuildFontList
    QComboBox *Combo2; // font sizes
    QMenu *medit;
    QAction *Undo, *Copy, *Cut, *Paste;
    bool FontListBuilt = false;

    // Toolbar button by its 1-based index (separators included); nullptr outside the bar.
    QAction *Buttons(int index) const;
    int ButtonCount() const { return int(buttons_.size()) - 1; }

    // Makes the edit items and the toolbar follow the focused box's selection.
    void SelChange();
    // Carries out toolbar button Index.
    void tbrHandler(int &Index);
    void BoldDown();
    void BoldUp();
    void ItalicsDown();
    void ItalicsUp();
    void UnderlineDown();
    void UnderlineUp();
    void JustLDown();
    void JustLUp();
    void JustCDown();
    void JustCUp();
    void JustRDown();
    void JustRUp();

    void Undo_Click();
    void Cut_Click();
    void Copy_Click();
    void Paste_Click();
    void Combo1_Click();
    void Combo2_Click();

protected:
    enum class Kind { Header, Pad };
    // Builds the kit's controls as children of form; the form places them.
    RichTextKit(QWidget *form, Kind kind);

    // The toolbar's file buttons: Save (1) in both editors, Open, New and Print (2 to 4) in the
    // pad.
    virtual void fileCommand(int index) = 0;
    // Fills the font name list once; the pad shows the wait window meanwhile.
    void BuildFontList();
    // The focused control of the window when it is a rich-text box, else nullptr.
    rtf::RichTextBox *focusedBox() const;

private:
    Role role(int index) const;
    void setPressed(int headerIndex, bool down);
    void setButtonEnabled(int headerIndex, bool enabled);

    QWidget *form_;
    bool pad_;
    std::vector<QAction *> buttons_; // [0] unused
};
