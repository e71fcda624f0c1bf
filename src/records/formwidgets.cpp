/*
 * Creates the controls that windows build in code, with sizes and positions given in twips. Each
 * control is a child of the parent handed in, which deletes it under Qt's ownership rules. The
 * object names set here are what findChild, and so FormBoxText and SetFormBoxText, look for.
 * Controls of one kind share a fixed height unless the function takes one.
 */
#include "records/formwidgets.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "corewindows/datepicker.h"
#include "platform/ui/twips.h"
#include "records/recordlist.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTreeWidget>

namespace records {

void markAsStamp(QLabel *label) {
    // Clicks pass through the label to whatever lies beneath it, so a stamp laid over other
    // controls does not block them.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QLabel *formLabel(QWidget *parent, const QString &text, int left, int top, int width) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, 255));
    return l;
}

TextBox *formTextBox(QWidget *parent, const QString &name, int left, int top, int width,
                     int maxLength, const QString &tip, int height) {
    // The height also picks the second constructor argument: 285 gives false, anything taller
    // true. Changing a height across that mark therefore builds a different box, not just a larger
    // one.
    auto *box = new TextBox(parent, height > 285);
    box->setObjectName(name);
    box->setGeometry(twips(left, top, width, height));
    box->setMaxLength(maxLength);
    if (!tip.isEmpty()) box->setToolTip(tip);
    return box;
}

QComboBox *formComboBox(QWidget *parent, const QString &name, int left, int top, int width) {
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    // The box accepts text that is not in its list, and NoInsert keeps Enter from adding that text
    // as a new entry.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(twips(left, top, width, 315));
    return c;
}

QDateEdit *formDatePicker(QWidget *parent, const QString &name, int left, int top, int width) {
    // Built as a DatePicker but returned as its base QDateEdit, so callers depend only on the Qt
    // class.
    auto *d = new DatePicker(parent);
    d->setObjectName(name);
    d->setGeometry(twips(left, top, width, 315));
    return d;
}

RuvoXPButton *formButton(QWidget *parent, const QString &name, const QString &caption, int left,
                         int top, int width, const QString &tip) {
    auto *b = new RuvoXPButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(twips(left, top, width, 375));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QLabel *formPicture(QWidget *parent, const QString &name, const QString &text, int left, int top,
                    int width, int height) {
    // The text shows until a picture is set, because a QLabel holds either one and setPixmap
    // replaces the text.
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

void showToolPictures(RuvoXPButton *note, RuvoXPButton *info, RuvoXPButton *docs,
                      RuvoXPButton *pics, RuvoXPButton *fee) {
    const std::pair<RuvoXPButton *, const char *> buttons[] = {{note, "accessories-text-editor"},
                                                               {info, "dialog-information"},
                                                               {docs, "x-office-document"},
                                                               {pics, "image-x-generic"},
                                                               {fee, pictures::kFee}};
    // A window without one of these buttons passes null for it, and the others still get their
    // pictures.
    for (const auto &[button, name] : buttons)
        if (button) pictures::show(button, QLatin1String(name));
}

QTreeWidget *formListView(QWidget *parent, const QString &name, int left, int top, int width,
                          int height) {
    auto *l = new QTreeWidget(parent);
    l->setObjectName(name);
    // The tree serves as a flat table: no expand handles, and selection and focus cover the whole
    // row.
    l->setRootIsDecorated(false);
    // Qt takes the height of the first row for all of them, which speeds up long lists but
    // requires rows of equal height.
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

RecordList *formRecordList(QWidget *parent, const QString &name, int left, int top, int width,
                           int height) {
    // Only name and place are set here; unlike formListView, this leaves the list's look and
    // selection to RecordList.
    auto *l = new RecordList(parent);
    l->setObjectName(name);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

} // namespace records
