// Watches the open file on disk and says when it has changed, once the
// writes have settled: an editor may write a file in several pieces, or
// write a new file beside it and rename it over the old one.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class CFileWatch : public QObject {
    Q_OBJECT
public:
    explicit CFileWatch(QObject* pParent = nullptr);

    // Watches this file from now on (an empty path watches nothing).
    void Watch(const QString& strPath);
    const QString& GetPath() const { return m_strPath; }
    // How long the file must stay unchanged before changed() (300 ms).
    void SetSettleTime(int nMs) { m_settle.setInterval(nMs); }
    // Says changed() again after the settle time (the change could not be
    // taken up yet).
    void Again() { m_settle.start(); }

signals:
    // The file was written, replaced or removed, and nothing more happened
    // to it for the settle time.
    void changed(const QString& strPath);

private:
    void OnFileChanged();
    void OnFolderChanged();
    void OnSettled();
    // Size, time and inode of the file, to tell a change of the file from a
    // change of another file in its folder.
    QString Stamp() const;

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_strPath;
    QString m_strStamp;
};
