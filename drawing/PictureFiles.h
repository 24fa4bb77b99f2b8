#pragma once
// Openers of the files the drawing kernel keeps in a project folder: the plan images (IMG.CIR, IMG.lin, IMG.PNT),
// the display list (DRAW.DAT) and the symbol image (SYM.INT). Every opener takes a free file number when the one
// given is 0 or less, closes what that number had open, opens the file for random access (a missing file is
// created empty) and returns the record count, the file length divided by the record length rounded to the
// nearest whole number. With no project open (an empty folder) an opener raises ErrPathNotFound, so no drawing
// file is ever made at the root of the file system or in the working folder.
#include <string>

namespace drawing {

// <folder>/<name>, or an empty path when the folder is empty (no project open).
std::string DrawingFilePath(const std::string& folder, const std::string& name);

// Opens path as above with records of the given length; an empty path raises ErrPathNotFound.
long OpenDrawingFile(int& fileNo, const std::string& path, int length, int& recordLength);

long OpenImgCircles(int& fileNo, const std::string& folder, int& recordLength);
long OpenImgLines(int& fileNo, const std::string& folder, int& recordLength);
long OpenImgPoints(int& fileNo, const std::string& folder, int& recordLength);
void OpenDisplayList(int& fileNo, const std::string& folder, int& recordLength);
void OpenSymbolImage(int& fileNo, const std::string& folder, int& recordLength);

} // namespace drawing
