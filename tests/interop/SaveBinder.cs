using System;
using System.Runtime.Serialization;

// Files written by the game name the game's own library, not this program, so
// the record's type is matched by name alone. Runtime types (the lists and
// their element types) resolve as usual; anything else in a save is refused
// rather than instantiated.
public sealed class SaveBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        if (typeName == "SavesValuesData")
            return typeof(SavesValuesData);
        if (typeName.StartsWith("System.", StringComparison.Ordinal))
            return null;
        throw new SerializationException(
            "unexpected type in a save file: " + typeName + ", " + assemblyName);
    }
}
