// The canvas's pixel ratio as SDL draws it: the device's, but never finer than the game's art
// can fill (the page sets glimmoraPage.pixelRatioLimit once the game has chosen its art's
// density); the browser's compositor scales the canvas the rest of the way.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = window.devicePixelRatio || 1.0;
    var limit = (typeof glimmoraPage === 'object' && glimmoraPage.pixelRatioLimit) || ratio;
    return Math.min(ratio, limit);
  },
});
