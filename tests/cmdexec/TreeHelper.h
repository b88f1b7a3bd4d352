#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// Small file-system fixtures for the cmdexec tests.
namespace TreeHelper {

std::string local(const QString& path);
void makeDir(const QString& path);
void makeFile(const QString& path, const QByteArray& content = QByteArray("x"));
void makeLink(const QString& target, const QString& link);
QByteArray readFile(const QString& path);
// Whether anything, a dangling link included, is at path.
bool present(const QString& path);
bool isLink(const QString& path);
// A chain of depth nested folders "d" below root, built without long paths.
bool makeDeepChain(const QString& root, int depth);
// A hash of everything below root (names, kinds, file contents and link
// targets; links not followed), to tell that a decoy was left untouched.
QByteArray treeHash(const QString& root);

} // namespace TreeHelper
