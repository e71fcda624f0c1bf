#pragma once
// Mailing labels on sheets of label stock. The stock (grid, label size, gaps, sheet offsets,
// inches) is in the label globals once LabelFrm has picked it. A label job, after LabelFrm
// answered Print (gCancelled False):
//   LabelSheet sheet;
//   if (!sheet.start()) return;              // printer not ready: gCancelled
//   for (...) sheet.print(name, address);    // lab.rtf merged with one name and address
//   sheet.finish();
// A job of many labels (gLabelJob set before LabelFrm is shown) starts at the first label of
// the sheet, a single label at the cell picked in the dialog (gLabelCol, gLabelRow), kept on
// the grid.
#include <QList>
#include <QSize>
#include <QString>

namespace rtf {
class RichTextBox;
}

// The program folder's "labels" folder: the catalogue, the stock files, their pictures and
// the label templates.
QString labelsFolder();

// The stock used when a kind's definition file is missing, and its catalogue entry.
inline constexpr const char *kBuiltInStockName = "Avery\u00ae 5160";
inline constexpr const char *kBuiltInStockFile = "av5160.txt";
void setBuiltInStock();
// The label template used when "lab.rtf" cannot be loaded: "%nm", "%ad", "%zp" in Arial 10.
QString builtInLabelTemplate();
// The paper of the stock in the label globals (twips, portrait): the first of Letter, A4 and
// Legal that holds its grid; empty when none does (the queue's paper is used).
QSize labelStockPaper();

// Merges the standard codes into the box and renders it at the label cell (column, row,
// 1-based) of the running job: sheet origin gMarginLeft, gMarginTop; cell size and gaps of the
// stock. Needs a job started by PrintSetup.
void LabelCell(int &column, int &row, rtf::RichTextBox &box);

// A label sheet job over the canvas's RichTextBox1.
class LabelSheet {
public:
    // Sets the margins to the sheet offsets and starts the job; false (gCancelled set) when the
    // printer cannot be prepared.
    bool start();
    // One label: lab.rtf loaded, the name and address merged, rendered in the next cell; a new
    // sheet is started when the last one is full.
    void print(const QString &name, const QString &address);
    // Ends the job; false (gCancelled set, the user told) when the printer did not take it.
    bool finish();
    // The end of a run of letters with labels: the label cursor (gLabelCol, gLabelRow) stays
    // where the last label went, and the job ends unless the run was cancelled.
    void endRun();

    int column = 1, row = 1;
};

struct MailingLabel {
    QString name, address;
};
// A whole job: start, one label each, finish. False when the printer was not ready or did
// not take the job.
bool PrintLabelSheet(const QList<MailingLabel> &labels);
