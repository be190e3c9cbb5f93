"""How two colours read against each other, as WCAG 2 counts it: the browser tests that check
the page's text against what it is drawn on share one measure."""


def luminance(rgb):
    """The relative luminance of an sRGB colour given as 0-255 channels."""
    def lin(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_ratio(a, b):
    """From 1:1 (the same colour) to 21:1 (black on white)."""
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)
