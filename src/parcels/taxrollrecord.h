#pragma once
// The tax roll's fixed-column records: lines read from the file as bytes (a line ends at CR, CR
// LF or LF), and the fields cut from them. Columns are bytes; each piece is decoded as
// Windows-1252 once cut, except in a line that is valid UTF-8 with non-ASCII text, which is
// cut by characters.
#include <QByteArray>
#include <QFile>
#include <QString>

class TaxRollLine {
public:
    explicit TaxRollLine(QByteArray bytes);

    // Bytes of the line, its terminator not counted.
    qint64 length() const { return bytes_.size(); }
    // A parcel record: the last two characters are "14".
    bool isParcelRecord() const { return bytes_.endsWith("14"); }
    // Control bytes other than a tab: no text line.
    bool isBinary() const { return binary_; }
    // Columns first to last (1-based, inclusive), as far as the line holds them.
    QString piece(int first, int last) const;
    // The piece trimmed, appended to out.
    void appendTrimmed(QString &out, int first, int last) const;

private:
    QByteArray bytes_;
    QString utf8_; // the line as text when it is UTF-8 with non-ASCII text
    bool byCharacters_ = false;
    bool ascii_ = true;
    bool binary_ = false;
};

QString getSwis(const TaxRollLine &line);
QString getSBL(const TaxRollLine &line);
QString getEGrid(const TaxRollLine &line);
QString getNGrid(const TaxRollLine &line);
QString getLoc(const TaxRollLine &line);
QString getOwner(const TaxRollLine &line);
QString getMailing(const TaxRollLine &line);

// Reads a tax-roll file line by line, without holding more than a block of it and a line. Each
// byte is looked at once, whatever the lengths of the lines; a line longer than any tax-roll
// record can be (kMaxLineLength) ends the reading, with lineTooLong().
class TaxRollReader {
public:
    static constexpr qsizetype kMaxLineLength = 1 << 16;
    explicit TaxRollReader(QFile &file) : file_(file) {}
    // The next line; false at the end of the file or at a line too long. A read error throws
    // nothing: error() says.
    bool next(QByteArray &line);
    bool error() const { return error_; }
    bool lineTooLong() const { return tooLong_; }

private:
    bool fill();
    // Where the line starting at `from` ends: its CR or LF, or the end of the buffer.
    qsizetype lineEnd(qsizetype from);
    QFile &file_;
    QByteArray buffer_;
    qsizetype at_ = 0; // start of the line being read
    // The next CR and LF at or after the places last searched from (-1: none up to searchedTo).
    qsizetype nextCR_ = -1, nextLF_ = -1;
    qsizetype searchedCR_ = 0, searchedLF_ = 0;
    bool ended_ = false;
    bool error_ = false;
    bool tooLong_ = false;
    bool skipLineFeed_ = false;
};
