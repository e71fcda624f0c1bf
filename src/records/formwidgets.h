#pragma once
// The controls of a record form built in code, placed in twips: labels, text boxes, the code
// boxes, date pickers, push buttons, pictures and report lists, each named as the form names it.
#include <QString>

class QComboBox;
class QDateEdit;
class QLabel;
class QTreeWidget;
class QWidget;
class RuvoXPButton;
class TextBox;

namespace records {

class RecordList;

QLabel *formLabel(QWidget *parent, const QString &text, int left, int top, int width);
// A text box; taller than one line it takes several lines.
TextBox *formTextBox(QWidget *parent, const QString &name, int left, int top, int width,
                     int maxLength, const QString &tip, int height = 285);
// A drop-down box whose text can also be typed.
QComboBox *formComboBox(QWidget *parent, const QString &name, int left, int top, int width);
// A date picker showing "MM/dd/yyyy" with a calendar.
QDateEdit *formDatePicker(QWidget *parent, const QString &name, int left, int top, int width);
RuvoXPButton *formButton(QWidget *parent, const QString &name, const QString &caption, int left,
                         int top, int width, const QString &tip = {});
// A picture: a centred label standing in for the form's image.
QLabel *formPicture(QWidget *parent, const QString &name, const QString &text, int left, int top,
                    int width, int height);
// The pictures of the small buttons record windows share: notepad, record information,
// documents, pictures and fees (a window passes null for a button it lacks).
void showToolPictures(RuvoXPButton *note, RuvoXPButton *info, RuvoXPButton *docs,
                      RuvoXPButton *pics, RuvoXPButton *fee);
// A report list: whole rows selected, no tree decoration.
QTreeWidget *formListView(QWidget *parent, const QString &name, int left, int top, int width,
                          int height);
// A window's record list, read on demand, placed the same way.
RecordList *formRecordList(QWidget *parent, const QString &name, int left, int top, int width,
                           int height);

} // namespace records
