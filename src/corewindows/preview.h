#pragma once
// The desktop cover: a plain frameless window over the whole screen, in one colour or with a
// picture at its top-left corner, kept at the bottom of the window order behind the program's
// windows.
#include <QPixmap>
#include <QWidget>

class Preview : public QWidget {
    Q_OBJECT
public:
    explicit Preview(QWidget *parent = nullptr);

    void setBackColor(qint32 colour);
    // The picture file; an empty name (or one that does not load) gives no picture.
    void setPicture(const QString &file);
    const QPixmap &Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
};

// The cover in gDesktopColor with gDesktopPicture ("NONE" in any case empties the name first),
// shown at the bottom of the window order.
void ShowDesktopCover();
