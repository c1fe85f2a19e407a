// Pictures from outside: the bytes of a PICT file, with or without its 512-byte file header.
#pragma once

#include <zelkor/zelkor.h>

#include <memory>
#include <string>
#include <vector>

// The version 1 picture the bytes hold, in the Macintosh order and exactly as long as the
// picture is; false when they hold none that can be read to its end.
bool DrwPictFromFile(const std::string& bytes, std::vector<unsigned char>* pict);

// A picture to play, made from bytes in the Macintosh order; null when they do not convert.
std::shared_ptr<PicPicture> DrwPictPlayable(TskVezoModule* module,
                                            const std::vector<unsigned char>& pict);

// The picture's bytes in the Macintosh order (the picture itself is left internal); empty
// when it does not convert.
std::vector<unsigned char> DrwPictBytes(PicPicture* picture);
