/*
 * Builds the editing controls shared by two kinds of window, a header editor and a pad: text box,
 * toolbar, font and size combos, and edit menu. Toolbar clicks go through tbrHandler, which looks
 * up the button's role and changes the box holding the focus; SelChange then brings buttons and
 * menu back in line with the selection. The pad has three more file buttons, so places in the bar
 * are translated between the two layouts. Focus matters throughout, because commands act on the
 * focused box and do nothing without one. The pad also shares its paste and busy state through
 * globals.
 */
#include "documents/richtextkit.h"

#include "core/globals.h"
#include "corewindows/taskfrm.h"
#include "corewindows/windowglobals.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>
#include <QToolBar>
#include <cmath>

// The role separates what a button does from where it sits, so one switch serves both bars. None
// stands for separators and for places outside the bar.
enum class RichTextKit::Role {
    None,
    Save,
    Open,
    New,
    Print,
    Undo,
    Cut,
    Copy,
    Paste,
    Bold,
    Italic,
    Underline,
    FontList,
    SizeList,
    Left,
    Center,
    Right
};

namespace {

using R = RichTextKit::Role;

// One entry of a bar. Its position in the list matters, as the pressed and enabled helpers address
// buttons by number.
struct ButtonDesign {
    RichTextKit::Role role;
    const char *tip; // empty: a separator
    const char *text;
    const char *icon;
    bool toggle;
};

// The header editor's buttons in order; the pad inserts its file buttons after the first.
const std::vector<ButtonDesign> &headerButtons() {
    static const std::vector<ButtonDesign> list = {
        {R::Save, " Save ", "Save", "document-save", false},
        {R::None, "", "", "", false},
        {R::Undo, " Undo ", "Undo", "edit-undo", false},
        {R::Cut, " Cut ", "Cut", "edit-cut", false},
        {R::Copy, " Copy ", "Copy", "edit-copy", false},
        {R::Paste, " Paste ", "Paste", "edit-paste", false},
        {R::None, "", "", "", false},
        {R::Bold, " Bold ", "B", "format-text-bold", true},
        {R::Italic, " Italics ", "I", "format-text-italic", true},
        {R::Underline, " Underlined ", "U", "format-text-underline", true},
        {R::None, "", "", "", false},
        {R::FontList, " Font", "Font", "", false},
        {R::SizeList, " Font Size ", "Size", "", false},
        {R::None, "", "", "", false},
        {R::Left, " Left Justified ", "Left", "format-justify-left", true},
        {R::Center, " Center Justified ", "Center", "format-justify-center", true},
        {R::Right, " Right Justify ", "Right", "format-justify-right", true},
    };
    return list;
}

const std::vector<ButtonDesign> &padFileButtons() {
    static const std::vector<ButtonDesign> list = {
        {R::Open, "Open", "Open", "document-open", false},
        {R::New, "New", "New", "document-new", false},
        {R::Print, "Print", "Print", "document-print", false},
    };
    return list;
}

} // namespace

RichTextKit::RichTextKit(QWidget *form, Kind kind) : form_(form), pad_(kind == Kind::Pad) {
    RichTextBox1 = new rtf::RichTextBox(form);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(8.25);
    RichTextBox1->document()->setDefaultFont(courier);
    RichTextBox1->editor()->setFont(courier);

    Toolbar1 = new QToolBar(form);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Slot 0 is a filler, so that buttons count from 1.
    buttons_.push_back(nullptr);
    // A copy, because the pad's insertion must not alter the static list that role() reads. Open,
    // New and Print take places 2 to 4 there, which moves Undo from 3 to 6.
    std::vector<ButtonDesign> designs = headerButtons();
    if (pad_) designs.insert(designs.begin() + 1, padFileButtons().begin(), padFileButtons().end());
    for (const ButtonDesign &b : designs) {
        QAction *a = nullptr;
        // Separators are stored too and use up a number: Undo is 3 in the header editor because a
        // separator is 2.
        if (!*b.tip) {
            a = Toolbar1->addSeparator();
        } else {
            a = Toolbar1->addAction(QIcon::fromTheme(QString::fromLatin1(b.icon)),
                                    QObject::tr(b.text));
            a->setToolTip(QString::fromLatin1(b.tip));
            a->setCheckable(b.toggle);
            // Taken before the push below, so it equals the place this button is about to get.
            const int index = int(buttons_.size());
            // A click flips a checkable button by itself, whatever happens to the text. SelChange
            // afterwards sets it to the real formatting, so Bold on a mixed selection does not
            // stay pressed.
            QObject::connect(a, &QAction::triggered, form, [this, index] {
                int i = index;
                tbrHandler(i);
                SelChange();
            });
        }
        buttons_.push_back(a);
    }

    Combo1 = new QComboBox(form);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo2 = new QComboBox(form);
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->addItems({QStringLiteral(" 8"), QStringLiteral(" 9"), QStringLiteral("10"),
                      QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("16"),
                      QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22")});
    Combo2->setCurrentIndex(-1);
    QObject::connect(Combo1, &QComboBox::activated, form, [this] { Combo1_Click(); });
    QObject::connect(Combo2, &QComboBox::activated, form, [this] { Combo2_Click(); });

    medit = new QMenu(QObject::tr("Edit"), form);
    Undo = medit->addAction(QObject::tr("Undo"));
    if (pad_) medit->addSeparator();
    Copy = medit->addAction(QObject::tr("Copy"));
    Cut = medit->addAction(QObject::tr("Cut"));
    Paste = medit->addAction(QObject::tr("Paste"));
    QObject::connect(Undo, &QAction::triggered, form, [this] { Undo_Click(); });
    QObject::connect(Copy, &QAction::triggered, form, [this] { Copy_Click(); });
    QObject::connect(Cut, &QAction::triggered, form, [this] { Cut_Click(); });
    QObject::connect(Paste, &QAction::triggered, form, [this] { Paste_Click(); });
    // Nothing to undo, cut or copy until the first selection says otherwise.
    for (QAction *a : {Undo, Copy, Cut})
        a->setEnabled(false);
    // Places 3, 4 and 5 are Undo, Cut and Copy in header numbering; setButtonEnabled shifts them
    // to 6, 7 and 8 for the pad.
    for (int headerIndex : {3, 4, 5})
        setButtonEnabled(headerIndex, false);
    // In the pad, Paste waits until gCanPaste is seen by SelChange; in the header editor it is
    // left enabled.
    if (pad_) {
        Paste->setEnabled(false);
        setButtonEnabled(6, false);
    }

    QTextEdit *edit = RichTextBox1->editor();
    // Replaces the text edit's standard context menu with medit, so the menu follows the same
    // enabling rules as the toolbar.
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QWidget::customContextMenuRequested, form,
                     [this, edit](const QPoint &at) { medit->popup(edit->mapToGlobal(at)); });
    QObject::connect(RichTextBox1, &rtf::RichTextBox::SelChange, form, [this] { SelChange(); });
}

RichTextKit::~RichTextKit() = default;

QAction *RichTextKit::Buttons(int index) const {
    // Slot 0 and numbers past the end give null, which the callers in this class test for.
    if (index < 1 || index >= int(buttons_.size())) return nullptr;
    return buttons_[size_t(index)];
}

RichTextKit::Role RichTextKit::role(int index) const {
    if (index < 1) return Role::None;
    // Places 2 to 4 of the pad come from the file list, and later ones lie three further on than
    // in the header list. Pad place 11 becomes 8, which is Bold; 21 becomes 18, past the 17 header
    // entries, and gives None.
    if (pad_ && index >= 2 && index <= 4) return padFileButtons()[size_t(index - 2)].role;
    const int header = pad_ && index > 4 ? index - 3 : index;
    if (header > int(headerButtons().size())) return Role::None;
    return headerButtons()[size_t(header - 1)].role;
}

// Buttons are named by their place in the header editor's bar; the pad's sit three further on.
void RichTextKit::setPressed(int headerIndex, bool down) {
    // Bold, header place 8, becomes 11 in the pad, while Save stays at 1 in both. Setting the
    // checked state does not emit triggered, so this cannot start tbrHandler again.
    if (QAction *a = Buttons(pad_ && headerIndex > 1 ? headerIndex + 3 : headerIndex))
        a->setChecked(down);
}

void RichTextKit::setButtonEnabled(int headerIndex, bool enabled) {
    if (QAction *a = Buttons(pad_ && headerIndex > 1 ? headerIndex + 3 : headerIndex))
        a->setEnabled(enabled);
}

// The numbers in this group of methods are positions in headerButtons(), counted from 1 with
// separators included. Inserting or moving an entry there means changing them too.
void RichTextKit::BoldDown() {
    setPressed(8, true);
}
void RichTextKit::BoldUp() {
    setPressed(8, false);
}
void RichTextKit::ItalicsDown() {
    setPressed(9, true);
}
void RichTextKit::ItalicsUp() {
    setPressed(9, false);
}
void RichTextKit::UnderlineDown() {
    setPressed(10, true);
}
void RichTextKit::UnderlineUp() {
    setPressed(10, false);
}
void RichTextKit::JustLDown() {
    setPressed(15, true);
}
void RichTextKit::JustLUp() {
    setPressed(15, false);
}
void RichTextKit::JustCDown() {
    setPressed(16, true);
}
void RichTextKit::JustCUp() {
    setPressed(16, false);
}
void RichTextKit::JustRDown() {
    setPressed(17, true);
}
void RichTextKit::JustRUp() {
    setPressed(17, false);
}

rtf::RichTextBox *RichTextKit::focusedBox() const {
    // The form remembers which child last had its focus. This gives null when that is not part of
    // a text box, for example a combo, so methods that must reach the text set the focus first.
    return rtf::RichTextBox::owning(form_->focusWidget());
}

void RichTextKit::SelChange() {
    // While gEditorBusy is set, the pad's buttons keep their last state.
    if (pad_ && gEditorBusy) return;
    if (rtf::RichTextBox *box = focusedBox()) {
        // The header editor only ever enables Undo; the pad follows the box both ways.
        const bool canUndo = box->CanUndo();
        if (canUndo || pad_) {
            Undo->setEnabled(canUndo);
            setButtonEnabled(3, canUndo);
        }
        if (pad_) {
            Paste->setEnabled(gCanPaste);
            setButtonEnabled(6, gCanPaste);
        }
        // Cut and Copy need a selection, in the menu as in the bar.
        const bool selected = box->SelLength() > 0;
        Cut->setEnabled(selected);
        Copy->setEnabled(selected);
        setButtonEnabled(4, selected);
        setButtonEnabled(5, selected);

        // A mixed selection has no single value and shows the button as up.
        box->SelBold().value_or(false) ? BoldDown() : BoldUp();
        box->SelItalic().value_or(false) ? ItalicsDown() : ItalicsUp();
        box->SelUnderline().value_or(false) ? UnderlineDown() : UnderlineUp();
        // An alignment without a value equals none of the three constants, so all three buttons
        // come up; otherwise at most one is down.
        const std::optional<int> align = box->SelAlignment();
        align == rtf::rtfLeft ? JustLDown() : JustLUp();
        align == rtf::rtfCenter ? JustCDown() : JustCUp();
        align == rtf::rtfRight ? JustRDown() : JustRUp();
    }
    Toolbar1->update();
}

void RichTextKit::tbrHandler(int &Index) {
    // The header editor moves the focus into its box first, so the lookup below finds it. The pad
    // leaves the focus alone and acts on the box that has it, which is why box may be null in the
    // cases below.
    if (!pad_) RichTextBox1->setFocus();
    rtf::RichTextBox *box = focusedBox();
    switch (role(Index)) {
    case Role::Save:
    case Role::Open:
    case Role::New:
    case Role::Print:
        fileCommand(Index);
        break;
    case Role::Undo:
        Undo_Click();
        break;
    case Role::Cut:
        Cut_Click();
        break;
    case Role::Copy:
        Copy_Click();
        break;
    case Role::Paste:
        Paste_Click();
        break;
    // A mixed selection stays mixed: the negation of "undefined" changes nothing.
    case Role::Bold:
        if (box) box->setSelBold(rtf::negate(box->SelBold()));
        break;
    case Role::Italic:
        if (box) box->setSelItalic(rtf::negate(box->SelItalic()));
        break;
    case Role::Underline:
        if (box) box->setSelUnderline(rtf::negate(box->SelUnderline()));
        break;
    // The combo is given the selection's font before it opens. Setting its text does not emit
    // activated, so Combo1_Click runs only when the user picks an entry.
    case Role::FontList:
        if (box)
            if (const auto name = box->SelFontName()) Combo1->setCurrentText(*name);
        Combo1->setFocus();
        Combo1->showPopup();
        break;
    // Works like the font list; a selection of mixed sizes leaves the combo's text as it was.
    case Role::SizeList:
        if (box)
            if (const auto size = box->SelFontSize())
                Combo2->setCurrentText(QString::number(*size));
        Combo2->setFocus();
        Combo2->showPopup();
        break;
    case Role::Left:
        if (box) box->setSelAlignment(rtf::rtfLeft);
        break;
    case Role::Center:
        if (box) box->setSelAlignment(rtf::rtfCenter);
        break;
    case Role::Right:
        if (box) box->setSelAlignment(rtf::rtfRight);
        break;
    case Role::None:
        if (pad_ && gActiveEditor) gActiveEditor->setFocus();
        break;
    }
    // Places 1 to 4 of the pad are Save and the file commands, and only the places after them
    // raise the flag here.
    if (pad_ && Index > 4) gTextChanged = true;
}

void RichTextKit::Undo_Click() {
    RichTextBox1->setFocus();
    if (rtf::RichTextBox *box = focusedBox()) box->Undo();
}

// Unlike Undo and Copy, this does not move the focus first: without a focused box it returns and
// leaves the changed flag alone.
void RichTextKit::Cut_Click() {
    rtf::RichTextBox *box = focusedBox();
    if (!box) return;
    box->Cut();
    gTextChanged = true;
    if (pad_) gCanPaste = true;
}

void RichTextKit::Copy_Click() {
    RichTextBox1->setFocus();
    rtf::RichTextBox *box = focusedBox();
    if (!box) return;
    // Old clipboard content is dropped before the box writes its own.
    if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->clear();
    box->Copy();
    if (pad_) gCanPaste = true;
}

void RichTextKit::Paste_Click() {
    rtf::RichTextBox *box = focusedBox();
    if (!box) return;
    box->Paste();
    gTextChanged = true;
}

void RichTextKit::Combo1_Click() {
    // The name is read before the focus moves back to the text, which has to happen so that
    // focusedBox finds the box.
    const QString name = Combo1->currentText();
    if (name.trimmed().isEmpty()) return;
    RichTextBox1->setFocus();
    if (rtf::RichTextBox *box = focusedBox()) box->setSelFontName(name);
}

void RichTextKit::Combo2_Click() {
    // Trimming handles the padded entries: " 8" gives 8 points. Typed sizes such as "10.5" pass
    // too, while "abc", "0" and "-3" are ignored before the focus moves.
    const QString text = Combo2->currentText().trimmed();
    if (text.isEmpty()) return;
    bool ok = false;
    const double points = text.toDouble(&ok);
    if (!ok || points <= 0) return;
    RichTextBox1->setFocus();
    if (rtf::RichTextBox *box = focusedBox()) box->setSelFontSize(points);
}

void RichTextKit::BuildFontList() {
    // The list is filled once per kit; a second pass would add each name again.
    if (FontListBuilt) return;
    // The modal header editor cannot show the wait window beside it.
    TaskFrm *wait = pad_ ? &ui::Forms::get<TaskFrm>() : nullptr;
    if (wait) {
        wait->Label1->setText(QObject::tr("Building font list..."));
        ui::Forms::show(*wait);
        // Painted at once, because the loop below does not return to the event loop.
        wait->repaint();
        wait->Label2->setVisible(true);
    }
    // Up to two fonts give a step of 0, which also keeps the divisor above zero. With 100 fonts
    // the step is 4095 / 98, about 41.8, rounded to 42 twips for each name.
    const QStringList fonts = print::Printer::instance().Fonts();
    // The bar is 4095 twips long when the list is done; a half step goes to the even neighbour.
    const double step = fonts.size() > 2 ? std::nearbyint(4095.0 / double(fonts.size() - 2)) : 0;
    double width = wait ? pixelsToTwips(wait->Label2->width()) : 0;
    for (const QString &name : fonts) {
        Combo1->addItem(name);
        width += step;
        if (wait) wait->setProgressWidth(width);
    }
    // The first name added became the current one; clearing it keeps the combo from showing a font
    // nobody chose.
    Combo1->setCurrentIndex(-1);
    FontListBuilt = true;
    if (wait) {
        ui::Forms::unload(wait);
        form_->activateWindow(); // back to the editor the wait window stood in front of
    }
}
