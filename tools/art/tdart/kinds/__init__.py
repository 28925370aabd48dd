"""Drawing kinds: each manifest entry names one kind, drawn with the entry's parameters."""
KINDS = {}


def kind(name):
    def register(fn):
        KINDS[name] = fn
        return fn
    return register


def load_all():
    from . import ui, icons, flags, titles, rooms, phone, car, spa, princess, items, river, maps, misc  # noqa: F401
    return KINDS
