def write_all(*a, **k):
    pass
