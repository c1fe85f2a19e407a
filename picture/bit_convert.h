// Conversions between bitmaps and pictures, each drawing one into a capture of the other on a
// temporary window. The results have no module and are owned by the caller.
#pragma once

class BitBitmap;
class PicPicture;

// A picture in the internal format that draws the bitmap into its rectangle; null for a null or
// empty bitmap, or when the capture fails.
PicPicture* UtlBitmapToPicture(BitBitmap* bitmap);
// A bitmap of the picture's frame with the picture drawn into it; null for a null or broken
// picture, or when the capture fails. The picture is left in the internal format.
BitBitmap* UtlPictureToBitmap(PicPicture* picture);
