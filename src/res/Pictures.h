#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The program's pictures, drawn by its own code: toolbar buttons (16 x 15), tab images (20 x 20), the
// splash and About picture (430 x 330), the window icon and the roller dialog's picture.
namespace Pictures {

inline constexpr int kButtonWidth = 16;
inline constexpr int kButtonHeight = 15;
inline constexpr int kTabImageSize = 20;
inline constexpr int kSplashWidth = 430;
inline constexpr int kSplashHeight = 330;

// The button picture of a toolbar command; a null image for an id without one.
QImage ToolbarButton(unsigned id);
// Bitmaps 139, 140 and 141, white being transparent.
QPixmap TabImage(unsigned bitmapId);
// Bitmap 151.
QImage SplashPicture();
QIcon AppIcon();
// The roller dialog's picture: a tilted roller with the angle Theta from the horizontal to the normal of
// its rolling surface.
QImage RollerAnglePicture();

} // namespace Pictures
