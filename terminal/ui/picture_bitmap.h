#pragma once
// Picture files turned into images for drawing: terminal backgrounds, the
// main window's background and the picture dialog's preview.
#include <string>

#include <QImage>

class CImage;

// The last picture LoadPictureBitmap read: its type (as CImage reports it),
// size and bits per pixel, all 0 after a failure.
struct LastPictureInfo {
    int type = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
};
extern LastPictureInfo g_LastPicture;

// An RGB32 image of the whole picture; a null image when there is none.
QImage PictureToImage(const CImage& picture);

// Reads a picture file, its format taken from its extension, into bitmap.
// False when it cannot be read; bitmap is then left as it was.
bool LoadPictureBitmap(QImage& bitmap, const std::string& filePath);
