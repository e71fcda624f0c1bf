#pragma once
// The four locator dialogs: by address, by parcel key, by tax-roll location or contact, and by
// contact name. Each finds rows of its table and hands the double-clicked one back into the
// record window that opened it.
#include "parcels/locator.h"

// Parcels of the repository whose location contains the typed text.
class adloc : public Locator {
    Q_OBJECT
public:
    explicit adloc(QWidget *parent = nullptr);

protected:
    QString condition() override;
    bool handBack(const QString &rowKey) override;
};

// Parcels of the repository whose key contains the key made from the five key boxes.
class sblloc : public Locator {
    Q_OBJECT
public:
    explicit sblloc(QWidget *parent = nullptr);

protected:
    QString condition() override;
    bool handBack(const QString &rowKey) override;
};

// Rows of the tax roll matching a location text, a contact text or both.
class rpsloc : public Locator {
    Q_OBJECT
public:
    explicit rpsloc(QWidget *parent = nullptr);

protected:
    QString condition() override;
    bool handBack(const QString &rowKey) override;
};

// Contacts whose name contains the typed text.
class conloc : public Locator {
    Q_OBJECT
public:
    explicit conloc(QWidget *parent = nullptr);

    // The column of the current row of the last search's result as text, "" for Null.
    QString getdata(const QString &field);

protected:
    QString condition() override;
    bool handBack(const QString &rowKey) override;
};
