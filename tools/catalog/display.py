"""The display record of one capability, as the family modules write it."""

# A record whose conditions have no formulas at all: the catalog writes no
# "cond_math" key for it.
NO_COND_MATH = "no cond_math"


def cap(purpose, eq, math, cond_math, short=None, standard=None,
        example=None):
    """Display texts of one capability.

    `eq` is the formula as text with _{} and ^{} scripts; `math` its tree;
    `cond_math` one tree or None per condition (the procedure's assumptions
    and conditions, in order), or NO_COND_MATH; `short` and `standard` the
    explanation templates (both None: no explanation); `example` the worked
    example stated as "a = 1 unit, b = 2" when it is not the procedure's
    first template.
    """
    return {"purpose": purpose, "eq": eq, "math": math,
            "cond_math": cond_math, "short": short, "standard": standard,
            "example": example}
