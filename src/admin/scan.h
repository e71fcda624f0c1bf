#pragma once
// The Parcel Handler "  Parcel Handler": adds a parcel to the repository from its five key
// boxes, owner, location and permit, or, for a key already stored and on the user's Yes,
// rewrites that parcel's row. Shown modally with nothing preset; the caller relies on nothing it
// answers.
//
// The same window carries the field collection's merge engine (FieldMerge) through setDB and
// replacedata; its key boxes then serve as scratch space for the parcel keys of received records.
#include "admin/fieldmerge.h"
#include "corewindows/smalldialog.h"

#include <QVariantMap>
#include <array>
#include <memory>
#include <vector>

class QLineEdit;

class Scan : public SmallDialog {
    Q_OBJECT
public:
    explicit Scan(QWidget *parent = nullptr);
    ~Scan() override;

    std::array<QLineEdit *, 7> Text1{}; // 2..6 Section, Block, Lot, Sublot 1, Sublot 2
    QLineEdit *Text2;                   // owner
    QLineEdit *Text3;                   // permit, optional
    QLineEdit *Text4;                   // location
    RuvoXPButton *Command1;             // add
    RuvoXPButton *Command2;             // cancel

    void Command1_Click();
    void Command2_Click();
    // The required-field check; gCancelled True (after the " Missing Information" box) when
    // something is missing.
    void checkfields();

    // ---- The merge engine of a collection ----------------------------------------------------
    // Opens the received (source) and local (gDataPathIni) copies of the module's table; the
    // source loses a final "\" or "/". gCancelled True, after the " Transfer Failed" box unless
    // the caller tells of failures itself (tell false), when either cannot be opened. The first
    // call for a source starts a collection.
    void setDB(int table, QString &source, bool tell = true);
    // Announces the records a collection from the source merges, in their order, before its
    // first setDB (see FieldMerge::expect).
    void expect(QString &source, std::vector<FieldMerge::Request> requests);
    // Merges one logged record of the table last opened; result in gMergeStatus, gCancelled.
    void replacedata(const QString &keyField, const QString &keyValue);
    // Stores the collection; false when a database had to be left as it was. The engine (its
    // statuses, as finally stored) stays until the next collection starts.
    bool endMerge();
    FieldMerge *engine() const { return engine_.get(); }

    // Every showing starts from a fresh window.
    void done(int result) override;

private:
    bool registerParcel(int module, const QVariantMap &row);
    // The collection's engine for the source (without a final "\" or "/"), a new one for a
    // source other than the last.
    FieldMerge &engineFor(QString &source);
    std::unique_ptr<FieldMerge> engine_;
    QString engineSource_;
    bool sblBackedUp_ = false;
};
