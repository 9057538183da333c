#include "terminal/ui/picture_bitmap.h"

#include "terminal/image.h"

LastPictureInfo g_LastPicture;

QImage PictureToImage(const CImage& picture)
{
    if (!picture.IsValid())
        return {};
    QImage image(picture.GetWidth(), picture.GetHeight(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::black);
    ImageSurface surface{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                         int(image.bytesPerLine() / 4)};
    picture.Draw(surface, 0, 0);
    return image;
}

bool LoadPictureBitmap(QImage& bitmap, const std::string& filePath)
{
    g_LastPicture = LastPictureInfo{};
    CImage picture;
    if (!picture.Load(filePath))
        return false;
    QImage image = PictureToImage(picture);
    // A file may be read without holding a picture (a GIF without an image).
    if (image.isNull())
        return false;
    g_LastPicture = LastPictureInfo{picture.GetType(), picture.GetWidth(), picture.GetHeight(), picture.GetDepth()};
    bitmap = std::move(image);
    return true;
}
