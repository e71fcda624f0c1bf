#pragma once
// The affidavits window: one row of AFFIDAVI (db3.mdb) at a time beside the list of the rows of
// the record source, on the shell it shares with the certificates window. The window's own
// procedures live in one file per concern:
//   caffidavits.ui             the controls and menus (a Designer form)
//   caffidavits.cpp            taking the form, loading, showing a row
//   caffidavits_states.cpp     the screen states; New, Edit and the reread
//   caffidavits_save.cpp       Add and Save with their check and the counter
//   caffidavits_locate.cpp     the Locate query
//   affidavitprint.cpp         the printed affidavit and its merge
//   affidavitreport.cpp        the monthly listing
#include "certificates/affidavitrecord.h"
#include "certificates/certificatebase.h"
#include "certificates/ui_caffidavits.h"

class CAffidavits : public CertificateBase {
    Q_OBJECT
public:
    explicit CAffidavits(QWidget *parent = nullptr);
    ~CAffidavits() override;

    // ---- Public members other windows call ----------------------------------------------
    // True when an affidavit with this number (as stored in FILENO) exists in the table.
    bool AFFIExists(const QString &number);
    void doprint_Click();
    // Loads the affidavit field catalogue (44 entries) into the shared catalogue.
    void setCFields();

    // ---- Boxes of its own ---------------------------------------------------------------
    // The window's form (caffidavits.ui); the shell takes the controls it shares from it.
    Ui::CAffidavits form;
    TextBox *&Text9 = form.Text9;   // the affidavit number
    TextBox *&Text8 = form.Text8;   // permit fee
    TextBox *&Text13 = form.Text13; // estimated cost
    TextBox *&Text14 = form.Text14; // final cost
    TextBox *&Text15 = form.Text15; // additional fee
    QMenu *&appsmenu = form.appsmenu;
    QAction *&monthlyaffidavits = form.monthlyaffidavits;
    QAction *&listSQL = form.listSQL;

    // ---- Showing ------------------------------------------------------------------------
    void Form_Load();
    void movedbintofields() override;

    // ---- Screen states ------------------------------------------------------------------
    static std::span<const records::StateRow<5>> states();
    void IEdit_Click() override;
    void iReset_Click() override;

    // ---- Adding and saving --------------------------------------------------------------
    certificates::AffidavitScreen screenValues() const;
    void validateFields() override;
    void movefieldsintodb() override;
    void ISave_Click() override;

    // ---- Locating -----------------------------------------------------------------------
    void buildLocateSQL() override;

    // ---- Printing and the report --------------------------------------------------------
    void PrintAffidavit();
    void PlugFormVars(rtf::RichTextBox &box);
    void monthlyaffidavits_Click();
    // Lists the valid affidavits of a month (13: the whole year) of a four-digit year.
    void buildAffidavitReport(int month, int year);

protected:
    TextBox *numberBox() const override { return Text9; }
    QChar feeLetter() const override { return u'A'; }
    std::span<const records::StateRow<5>> stateTable() const override { return states(); }
    QList<records::ListCell> listCells() const override;
    QPoint deleteButtonPlace() const override { return {2775, 2220}; }
    bool digitsOnly(QObject *box) const override;

private:
    // New and Add: private in this window (the launcher opens no new affidavit).
    void INew_Click() override;
    void IAdd_Click() override;
    // The window's boxes in the lists of the states (stateBoxes).
    void setStateBoxes();
    void connectCommands();
};
