"""Quantity kinds: name -> SI unit text.  The dimensions are derived from the
unit text with the program's own unit reader, so a kind's unit and its
exponents cannot disagree."""

import units

# The engine's quantity kinds: every kind the procedures' inputs and outputs
# name, and the common kinds of mechanics, heat and electricity that the
# question reader's labels may name.
KIND_UNITS = {
    "acceleration": "m/s^2",
    "amount": "mol",
    "angle": "rad",
    "angular_acceleration": "rad/s^2",
    "angular_frequency": "rad/s",
    "angular_momentum": "kg*m^2/s",
    "area": "m^2",
    "capacitance": "F",
    "charge": "C",
    "concentration": "mol/m^3",
    "conductance": "S",
    "current": "A",
    "current_density": "A/m^2",
    "density": "kg/m^3",
    "electric_field": "V/m",
    "energy": "J",
    "energy_density": "J/m^3",
    "entropy": "J/K",
    "force": "N",
    "frequency": "Hz",
    "heat_capacity": "J/K",
    "impulse": "N*s",
    "inductance": "H",
    "intensity": "W/m^2",
    "length": "m",
    "luminance": "cd/m^2",
    "luminous_intensity": "cd",
    "magnetic_field": "T",
    "magnetic_flux": "Wb",
    "magnification": "1",
    "mass": "kg",
    "mass_flow_rate": "kg/s",
    "molar_heat_capacity": "J/(mol*K)",
    "molar_mass": "kg/mol",
    "moment_of_inertia": "kg*m^2",
    "momentum": "kg*m/s",
    "number_density": "1/m^3",
    "power": "W",
    "pressure": "Pa",
    "resistance": "ohm",
    "specific_energy": "J/kg",
    "specific_heat": "J/(kg*K)",
    "speed": "m/s",
    "spring_constant": "N/m",
    "temperature": "K",
    "temperature_difference": "K",
    "thermal_conductivity": "W/(m*K)",
    "time": "s",
    "torque": "N*m",
    "viscosity": "Pa*s",
    "voltage": "V",
    "volume": "m^3",
    "volume_flow_rate": "m^3/s",
}

# Kinds whose values are differences: an offset unit converts without its
# offset ("20 degC" is 20 K of difference, not 293.15 K).
DIFFERENCE_KINDS = {"temperature_difference"}


def kind_records():
    records = {}
    for name, unit in KIND_UNITS.items():
        factor, offset, dims = units.parse_unit(unit, astronomical=False)
        if factor != 1.0 or offset != 0.0:
            raise ValueError(f"the unit of {name} is not coherent SI: {unit}")
        records[name] = {"unit": unit, "dim": units.dims_text(dims),
                         "difference": name in DIFFERENCE_KINDS}
    return records
