"""Catalog recipes for the five wash cars, their dirt and water films."""

from . import cars, dirt
from .svg import document


def wash_car(k):
    body, defs, w, h = cars.wash_car_svg(k)
    return document(w, h, body, defs), w, h


def dirt_layer(k, n):
    return {1: dirt.mud, 2: dirt.grime, 3: dirt.dust}[n](k)


def water_mask(k):
    return dirt.water_mask(k)


def gloss(k):
    return dirt.gloss(k)


def drops(k):
    return dirt.drops(k)
