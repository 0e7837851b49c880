#pragma once

#include <QFile>
#include <QString>

#include <string>

// A path as the file system takes it, for the engine's file operations.
inline std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
