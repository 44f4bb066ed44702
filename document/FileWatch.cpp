#include "FileWatch.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

CFileWatch::CFileWatch(QObject* pParent) : QObject(pParent) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, &CFileWatch::OnSettled);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CFileWatch::OnFileChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CFileWatch::OnFolderChanged);
}

void CFileWatch::Watch(const QString& strPath) {
    m_settle.stop();
    if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
    m_strPath = strPath.isEmpty() ? QString() : QFileInfo(strPath).absoluteFilePath();
    if (m_strPath.isEmpty()) return;
    // The folder too: a file renamed over this one is another file, which
    // the watch on the path no longer follows.
    m_watcher.addPath(m_strPath);
    m_watcher.addPath(QFileInfo(m_strPath).absolutePath());
    m_strStamp = Stamp();
}

QString CFileWatch::Stamp() const {
    struct stat st {};
    if (::stat(QFile::encodeName(m_strPath).constData(), &st) != 0) return {};
    return QStringLiteral("%1:%2:%3.%4")
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec);
}

void CFileWatch::OnFileChanged() {
    // Each write restarts the wait.
    m_settle.start();
}

void CFileWatch::OnFolderChanged() {
    // Another file of the folder changed, unless this one is now another.
    if (Stamp() != m_strStamp) m_settle.start();
}

void CFileWatch::OnSettled() {
    if (m_strPath.isEmpty()) return;
    // The watch follows the file the path names now: after a rename over
    // it, or a removal and a new file, that is another file than before.
    if (m_watcher.files().contains(m_strPath)) m_watcher.removePath(m_strPath);
    if (QFileInfo::exists(m_strPath)) m_watcher.addPath(m_strPath);
    m_strStamp = Stamp();
    emit changed(m_strPath);
}
